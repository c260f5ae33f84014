#pragma once

#include <QtCore/QString>

// The markup a video story plays in: the story's picture as a short film (a slow pan across it)
// under a play button, with its time and a progress bar. A click plays it and another pauses it;
// the page's title says which ("Playing: …", "Paused: …", "Ended: …"), as a player's would. It needs
// no video file: the shipped content has pictures only. The reader fills in {width} and {height}.
QString demoVideoPlayerHTML(const QString& title, const QString& posterURL, int seconds);
