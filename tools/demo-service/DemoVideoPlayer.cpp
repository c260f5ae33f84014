/*
 * Builds the page of a simulated video: a still picture that a script slowly zooms and shifts
 * while a clock and progress bar run. One raw string holds the styles, markup and script, and the
 * C++ around it only escapes the inputs and fills the numbered places. In the page, clicks switch
 * between playing and paused, and a per-frame function redraws everything from the elapsed time.
 */
#include "DemoVideoPlayer.h"

QString demoVideoPlayerHTML(const QString& title, const QString& posterURL, int seconds)
{
    // The title goes into the page as text and into a script string as JSON-like escapes; the
    // address is the service's own.
    QString quoted = title;
    // Backslashes go first; done later, they would double the ones the other two steps add.
    // Escaping < keeps a title holding </script> from closing the script element: it's </script>
    // becomes it\'s \x3c/script>.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\''), QStringLiteral("\\'"))
        .replace(QLatin1Char('<'), QStringLiteral("\\x3c"));
    // In the script, played holds the milliseconds of finished stretches and since the start of
    // the current one, null when paused. With a length of 20000, played 5000 and 2000 ms since the
    // last click, at is 7000 and f 0.35, so the bar stands at 35%. At the end since is cleared
    // before the last check, which stops the frame loop; the next click starts again from 0.
    QString html
        = QStringLiteral(R"(<!doctype html><html><head><meta charset="utf-8"><title>Paused: %1</title>
<style>
html,body{margin:0;height:100%;background:#000;overflow:hidden;font:14px sans-serif;color:#fff}
#film{position:absolute;inset:0;width:{width}px;height:{height}px;max-width:100%;max-height:100%;overflow:hidden;cursor:pointer}
#film:fullscreen{width:100vw;height:100vh;max-width:none;max-height:none}
#frame{width:100%;height:100%;object-fit:cover;transform-origin:50% 50%}
#play{position:absolute;left:50%;top:50%;width:72px;height:72px;margin:-36px 0 0 -36px;border-radius:36px;
 background:rgba(0,0,0,.55);border:2px solid #fff;box-sizing:border-box}
#play:after{content:"";position:absolute;left:27px;top:19px;border-style:solid;border-width:15px 0 15px 26px;
 border-color:transparent transparent transparent #fff}
#full{position:absolute;right:10px;bottom:10px;width:44px;height:44px;border:0;border-radius:6px;
 background:rgba(255,255,255,.85);font:bold 22px sans-serif;cursor:pointer}
#bar{position:absolute;left:12px;right:130px;bottom:14px;height:4px;background:rgba(255,255,255,.35)}
#done{height:100%;width:0;background:#fff}
#time{position:absolute;right:62px;bottom:6px;text-shadow:0 0 3px #000}
.playing #play{display:none}
</style></head><body>
<div id="film"><img id="frame" src="%2" alt=""><div id="play"></div>
<div id="bar"><div id="done"></div></div><span id="time">0:00 / %4</span>
<button id="full" title="Full screen">&#x2922;</button></div>
<script>
const title = '%3', length = %5 * 1000;
const film = document.getElementById('film'), frame = document.getElementById('frame');
let played = 0, since = null;
function clock(ms) { const s = Math.floor(ms / 1000); return Math.floor(s / 60) + ':' + String(s % 60).padStart(2, '0'); }
function show(now) {
  const at = Math.min(length, played + (since === null ? 0 : now - since));
  const f = at / length;
  frame.style.transform = 'scale(' + (1.05 + 0.25 * f) + ') translate(' + (-6 * f) + '%,' + (-3 * f) + '%)';
  document.getElementById('done').style.width = (100 * f) + '%';
  document.getElementById('time').textContent = clock(at) + ' / ' + clock(length);
  if (at >= length && since !== null) { played = length; since = null; film.className = ''; document.title = 'Ended: ' + title; }
  if (since !== null) requestAnimationFrame(show);
}
// The player's button takes the film to full screen and back, as a site's player does.
document.getElementById('full').addEventListener('click', (event) => {
  event.stopPropagation();
  if (document.fullscreenElement) document.exitFullscreen(); else film.requestFullscreen();
});
film.addEventListener('click', () => {
  const now = performance.now();
  if (since === null) {
    if (played >= length) played = 0;
    since = now; film.className = 'playing'; document.title = 'Playing: ' + title;
    requestAnimationFrame(show);
  } else {
    played += now - since; since = null; film.className = ''; document.title = 'Paused: ' + title;
    show(now);
  }
});
</script></body></html>)");
    // Must match what clock() in the script gives, as that replaces this label from the first
    // frame on: 75 gives 1:15, 5 gives 0:05.
    const QString length
        = QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // One call with all five values replaces the places in a single pass, so a %2 inside a title
    // stays text; chained calls would fill it in. {width} and {height} pass through untouched.
    return html.arg(
        title.toHtmlEscaped(), posterURL.toHtmlEscaped(), quoted, length, QString::number(seconds));
}
