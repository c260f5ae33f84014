#pragma once

// Installs the tablet root's real page views made of the table-of-contents layer: the section-tile
// pages in place of the placeholder pages, the section cover and section group item views for the
// item view factory, the section tile of section item views and of the section pickers' tile rows
// (the first-launch category picker's among them). The executable runs install() once
// at start; tests install and uninstall around themselves.
class TSPadRootPageViews {
public:
    static void install();
    // Brings the placeholder table-of-contents pages and the section item views' stand-in tile back
    // (the item view classes stay registered; the factory has its own reset for tests).
    static void uninstall();
};
