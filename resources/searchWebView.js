// In-page search: TS_HighlightAllOccurencesOfString(text) marks every occurrence of the text in the
// page's visible text and leaves their number in TS_SearchResultCount; TS_RemoveAllHighlights()
// takes the marks away again. Evaluating this file again in the same page changes nothing.
if (typeof window.TS_HighlightAllOccurencesOfString !== 'function') {
  window.TS_SearchResultCount = 0;
  window.TS_HighlightAllOccurencesOfString = function (text) {
    TS_RemoveAllHighlights();
    TS_SearchResultCount = 0;
    if (typeof text !== 'string' || text.length === 0 || !document.body) return 0;
    var needle = text.toLowerCase();
    var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT, null);
    var nodes = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
      var parent = node.parentNode;
      if (!parent || /^(SCRIPT|STYLE|NOSCRIPT)$/.test(parent.nodeName)) continue;
      nodes.push(node);
    }
    nodes.forEach(function (textNode) {
      var value = textNode.nodeValue;
      var lower = value.toLowerCase();
      var at = lower.indexOf(needle);
      if (at < 0) return;
      var fragment = document.createDocumentFragment();
      var from = 0;
      while (at >= 0) {
        fragment.appendChild(document.createTextNode(value.substring(from, at)));
        var mark = document.createElement('span');
        mark.className = 'TSSearchHighlight';
        mark.style.backgroundColor = 'yellow';
        mark.style.color = 'black';
        mark.appendChild(document.createTextNode(value.substr(at, needle.length)));
        fragment.appendChild(mark);
        TS_SearchResultCount++;
        from = at + needle.length;
        at = lower.indexOf(needle, from);
      }
      fragment.appendChild(document.createTextNode(value.substring(from)));
      textNode.parentNode.replaceChild(fragment, textNode);
    });
    return TS_SearchResultCount;
  };
  window.TS_RemoveAllHighlights = function () {
    var marks = document.querySelectorAll('span.TSSearchHighlight');
    for (var i = 0; i < marks.length; i++) {
      var mark = marks[i];
      var parent = mark.parentNode;
      parent.replaceChild(document.createTextNode(mark.textContent), mark);
      parent.normalize();
    }
    TS_SearchResultCount = 0;
  };
}
