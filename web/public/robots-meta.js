// Shared recordings are reachable without signing in; keep them out of search
// engines. This runs before the bundle so crawlers that do not wait for the app
// still see the tags, and lives in its own file because the page's
// Content-Security-Policy refuses inline scripts.
(function () {
  var path = window.location.pathname;
  var shared = ['/app/share/', '/s/', '/shared/recording'].some(function (prefix) {
    return path.indexOf(prefix) === 0;
  });
  if (!shared) return;
  ['robots', 'googlebot'].forEach(function (name) {
    var meta = document.createElement('meta');
    meta.name = name;
    meta.content = 'noindex, nofollow';
    document.head.appendChild(meta);
  });
})();
