// Joined to the front of the game's script: the part of the game a player meets later (the solver
// behind hints and new boards, the generator, the statistics panel) is a second wasm beside the
// first, split from it at build time (split-later.mjs), so a first visit fetches only what it plays.
// The first part calls into it through its table; until the part is linked, each of those calls
// lands in a placeholder that fetches it there and then, links it and calls on.
var ggLaterFile = "/*LATER*/", ggLaterSum = "/*SUM*/", ggFirstPart = null, ggLaterLinked = false;

function ggLaterLink(module) {
  if (!ggLaterLinked) new WebAssembly.Instance(module, {primary: ggFirstPart});
  ggLaterLinked = true;
}

// The part's bytes are this build's, or it is not linked: a half-uploaded build links nothing.
function ggLaterChecked(bytes) {
  var sum = 2166136261;
  for (var i = 0; i < bytes.length; i++) sum = Math.imul(sum ^ bytes[i], 16777619) >>> 0;
  if (sum != ggLaterSum) throw new Error(ggLaterFile + " is not this build's");
  return bytes;
}

// At once: a call is waiting. A synchronous request takes no binary type, so the bytes come as text
// of one byte a character.
function ggLaterNow() {
  if (ggLaterLinked) return;
  var x = new XMLHttpRequest();
  x.open("GET", ggLaterFile, false);
  x.overrideMimeType("text/plain; charset=x-user-defined");
  x.send();
  if (x.status != 200) throw new Error("cannot fetch " + ggLaterFile + ": " + x.status);
  var text = x.responseText, bytes = new Uint8Array(text.length);
  for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 255;
  ggLaterLink(new WebAssembly.Module(ggLaterChecked(bytes)));
}

// Placeholder N stands in the table's slot N: it links the part, which writes its functions into
// those slots, and calls what now stands there.
var ggPlaceholders = new Proxy({}, {get: function (_, slot) {
  return function () {
    ggLaterNow();
    return wasmTable.get(+slot).apply(null, arguments);
  };
}});

// The first part is instantiated: its exports are what the later part links to. On a visit the
// offline copy serves, the part comes from that copy at once (fetched and kept there the first
// time), before a player can reach for it: a synchronous request would pass the copy by. (Held on
// Module, where emcc's optimiser, which cannot see the call split-later.mjs writes in, leaves it.)
Module.ggLaterBeside = function (exports) {
  ggFirstPart = exports;
  if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return;
  fetch(ggLaterFile).then(function (r) {
    if (!r.ok) throw new Error("cannot fetch " + ggLaterFile + ": " + r.status);
    return r.arrayBuffer();
  }).then(function (b) {
    return WebAssembly.compile(ggLaterChecked(new Uint8Array(b)));
  }).then(ggLaterLink).catch(function (e) { console.log("the later part waits: " + e.message); });
};
