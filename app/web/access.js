// Joined to the game's script: the accessibility layer. Real elements stand over the canvas where
// the game draws what they are (buttons, switches, the board's cables, the field, the words), so a
// screen reader finds them by touch or by its own keys, and the keyboard by Tab. The game hands the
// screen over each frame it changes (main.cpp's mirrorScreen); a click or the focus on an element
// goes back to the game, which does what a tap there would do. The layer is invisible: the canvas
// shows everything, the keys' ring included.
var ggAccessShow = (function () {
  var layer = document.getElementById("a11y"), said = document.getElementById("said"), shown = {}, lastSaid = "", lastTitle = "";
  var kTags = {b: "button", s: "button", c: "button", f: "input", t: "p"};
  function make(id, role) {
    var el = document.createElement(kTags[role]);
    el.ggRole = role;
    if (role == "t") return el;
    el.onfocus = function () { _gg_access_focus(id); };
    if (role == "f") {
      el.id = "gg-field";
      el.autocomplete = el.autocapitalize = "off";
    } else {
      el.type = "button";
      el.onclick = function () { _gg_access_press(id); };
      if (role == "s") el.setAttribute("role", "switch");
    }
    return el;
  }
  function set(el, name, value) {
    if (value == null) el.removeAttribute(name);
    else if (el.getAttribute(name) !== value) el.setAttribute(name, value);
  }
  return function (text) {
    var lines = text.split("\n"), title = lines[0], say = lines[1], focus = lines[2];
    set(layer, "role", title ? "dialog" : null);
    set(layer, "aria-modal", title ? "true" : null);
    set(layer, "aria-label", title || null);
    var keep = {}, order = [];
    for (var i = 3; i < lines.length; i++) {
      var f = lines[i].split("\t");
      if (f.length < 8) continue;
      var id = f[0], role = f[1], flags = +f[2], name = f[7];
      var el = shown[id] && shown[id].ggRole == role ? shown[id] : (shown[id] && shown[id].remove(), shown[id] = make(+id, role));
      keep[id] = 1;
      order.push(el);
      el.style.cssText = "left:" + f[3] + "px;top:" + f[4] + "px;width:" + f[5] + "px;height:" + f[6] + "px";
      if (role == "f") set(el, "aria-label", name);
      else if (el.textContent !== name) el.textContent = name;
      if (role == "s") set(el, "aria-checked", flags & 1 ? "true" : "false");
      if (role != "t" && role != "f") set(el, "aria-disabled", flags & 2 ? "true" : null);
    }
    for (var k in shown) if (!keep[k]) shown[k].remove(), delete shown[k];
    // Moved only when the order changed: an element taken out and put back loses the focus.
    var same = layer.children.length == order.length;
    for (var j = 0; same && j < order.length; j++) same = layer.children[j] === order[j];
    if (!same) order.forEach(function (el) { layer.appendChild(el); });
    // The focus follows the keys' ring; a popup that comes takes the focus of a player on the layer.
    var at = document.activeElement, ring = focus != "0" && shown[focus];
    if (!ring && title && title != lastTitle && (at == document.body || layer.contains(at)))
      ring = order.filter(function (el) { return el.onfocus; })[0];
    lastTitle = title;
    if (ring && ring.onfocus && at !== ring) ring.focus({preventScroll: true});
    // The same words twice are still said twice: the region is emptied first.
    if (say) {
      said.textContent = say == lastSaid ? say + "\u00a0" : say;
      lastSaid = say;
    }
  };
})();
