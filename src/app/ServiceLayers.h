#pragma once

// Puts the real request, user and usage layers behind the interfaces the lower layers declare (the
// current user, the service catalogue, the live-section registry, the section manager, the
// identity of the common query and the usage logger), after registering the classes that archives
// may name. Runs once, on the main thread, before anything reads a section, a user or a request.
void installServiceLayers();

// The shared URL cache of the application's own start: responses the servers allow to be kept
// (pictures, mostly), on disk in Library/Caches, so that a later start shows them without asking
// again. Tests that do not call it keep none.
void installSharedURLCache();
