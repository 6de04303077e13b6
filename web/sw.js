// The game's offline copy: every file of one build, kept under a name made from their hash. A page
// is served wholly from the build it started with; a new build is fetched whole beside it and takes
// over when no page of the old one is open, or when a page that has just started and not yet been
// touched asks for it (and then loads again); the old copy is deleted then.
var BUILD = "glowgrid-" + "/*BUILD*/", FILES = /*FILES*/[];

self.addEventListener("install", function (e) {
  e.waitUntil(caches.open(BUILD).then(function (c) {
    return c.addAll(FILES.map(function (f) { return new Request(f, {cache: "no-cache"}); }));
  }));
});

self.addEventListener("message", function (e) {
  if (e.data == "take") self.skipWaiting();
});

self.addEventListener("activate", function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf("glowgrid-") == 0 && k != BUILD; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener("fetch", function (e) {
  var r = e.request;
  if (r.method != "GET" || new URL(r.url).origin != location.origin) return;
  e.respondWith(caches.open(BUILD).then(function (c) {
    return c.match(r.mode == "navigate" ? "index.html" : r, {ignoreSearch: true});
  }).then(function (hit) { return hit || fetch(r); }));
});
