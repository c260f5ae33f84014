#pragma once

#include <QtCore/QString>

#include <vector>

// The host methods the tablet root cannot answer yet, because the code that answers them comes with
// a later subsystem (the content guide, the account screens, magazines, hints, ads, settings, …).
// Each such method in a root adapter calls `declineHostMethod` and then does what the person would
// see without the feature: nothing, or the answer "no". The first call of each method in a run says
// so in the log, naming the subsystem that brings it; later calls stay quiet. Main thread.
struct TSPadRootHostDecline {
    QString method;
    int subsystem = 0;
};

void declineHostMethod(const char* method, int subsystem);

// Every declined method met so far in this run, in the order first met.
std::vector<TSPadRootHostDecline> declinedHostMethods();
