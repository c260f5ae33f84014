/*
 * Hands out one constant JSON text, the same on each call: five hints and an empty table of
 * offsets. Four hints name just a tag to appear at, the fifth adds a condition on an event count.
 */
#include "DemoHints.h"

QByteArray DemoHints::hintsJSON()
{
    // The compiler joins these raw pieces into a single literal with nothing between them, so each
    // comma, bracket and brace has to stand inside a piece. No code here parses the result, so a
    // slip in the punctuation shows only where the text is read.
    return QByteArrayLiteral(
        R"({"hints":[)"
        R"({"identifier":"demo-toc-refresh","type":"bubble","tags":["tocRefreshButton"],)"
        R"("title":"Pull in the latest","subtitle":"Tap here to bring every section up to date at once.",)"
        R"("duration":8,"presentationDelay":0.6},)"
        R"({"identifier":"demo-flip-button","type":"bubble","tags":["curatorButton"],)"
        R"("title":"Keep what you like","subtitle":"Tap + to flip a story into a magazine of your own.",)"
        R"("duration":8,"presentationDelay":0.6},)"
        R"({"identifier":"demo-content-guide","type":"bubble","tags":["gridViewContentGuideButton"],)"
        R"("title":"Find more to read","subtitle":"The guide lists every section you can follow.",)"
        R"("duration":8,"presentationDelay":0.6},)"
        R"({"identifier":"demo-audio-controls","type":"bubble","tags":["timelineAudioControlsViewAppeared"],)"
        R"("title":"Your track is playing","subtitle":"Tap here for the player's controls.",)"
        R"("duration":8,"presentationDelay":0.6},)"
        // Due on the third start only: the rules count the starts the usage log holds.
        R"({"identifier":"demo-third-launch","type":"bubble","tags":["tocTile-auth/tessary/coverstories"],)"
        R"("title":"Good to see you again","subtitle":"The best of every section waits here each time you come back.",)"
        R"("conditions":[{"event":"appLaunch","min":3,"max":3}],"duration":8,"presentationDelay":0.6}],)"
        R"("hintOffsets":{}})");
}
