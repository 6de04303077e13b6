// The game's offline copy: every file of one build, kept under a name made from their hash. A page
// is served wholly from the build it started with; a new build is fetched whole beside it and takes
// over when no page of the old one is open, or when a page that has just started and not yet been
// touched asks for it (and then loads again); the old copy is deleted then. Every file is checked
// against the build's own hash of it: a build still being uploaded (a new page beside an old
// script) is not kept, and the next visit tries again.
// The parts a player meets later are not fetched with the rest: each is kept the first time the
// page asks for it, checked as the rest are.
var BUILD = "glowgrid-" + "/*BUILD*/", FILES = /*FILES*/[], SUMS = /*SUMS*/[];
var LATER = /*LATER*/[], LATER_SUMS = /*LATER_SUMS*/[];

// A file as this build has it: what the browser already holds from the page's own visit first (no
// second download; the page itself came as "./"), else fresh from the server; refused unless its
// hash is the build's.
function fetchChecked(f, sum) {
  function get(mode) {
    return fetch(new Request(f == "index.html" ? "./" : f, {cache: mode})).then(function (r) {
      return r.ok ? r.arrayBuffer().then(function (b) {
        return crypto.subtle.digest("SHA-256", b).then(function (d) {
          var hex = Array.from(new Uint8Array(d), function (x) { return (x + 256).toString(16).slice(1); }).join("");
          if (hex.slice(0, 16) != sum) return null;
          return new Response(b, {headers: {"Content-Type": r.headers.get("Content-Type")}});
        });
      }) : null;
    });
  }
  return get("force-cache").then(function (r) { return r || get("no-cache"); }).then(function (r) {
    if (!r) throw new Error(f + " is not this build's");
    return r;
  });
}

self.addEventListener("install", function (e) {
  e.waitUntil(Promise.all(FILES.map(function (f, i) { return fetchChecked(f, SUMS[i]); })).then(function (all) {
    return caches.open(BUILD).then(function (c) {
      return Promise.all(all.map(function (r, i) { return c.put(FILES[i], r); }));
    });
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
  var r = e.request, url = new URL(r.url);
  if (r.method != "GET" || url.origin != location.origin) return;
  var later = LATER.indexOf(url.pathname.slice(new URL(registration.scope).pathname.length));
  e.respondWith(caches.open(BUILD).then(function (c) {
    return c.match(r.mode == "navigate" ? "index.html" : r, {ignoreSearch: true}).then(function (hit) {
      if (hit || later < 0) return hit || fetch(r);
      return fetchChecked(LATER[later], LATER_SUMS[later]).then(function (got) {
        return c.put(LATER[later], got.clone()).then(function () { return got; });
      });
    });
  }));
});
