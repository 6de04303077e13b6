// Joined to the game's script: what the page's test reads of the game, through the game's own
// query functions. Points are CSS pixels from the canvas's corner, where a finger would tap.
window["glowgrid"] = (function () {
  function withName(name, query) {
    var top = stackSave();
    var result = query(ggStackString(name));
    stackRestore(top);
    return result;
  }
  function located(found) {
    return found ? {"x": _gg_located(0), "y": _gg_located(1)} : null;
  }
  return {
    // Milliseconds from the page's navigation to the first frame drawn, and to the first frame
    // with every picture and face it asked for.
    "firstFrameMs": function () { return Module["ggFirstFrameMs"] || 0; },
    "wholeFrameMs": function () { return Module["ggWholeFrameMs"] || 0; },
    "scene": function () { return UTF8ToString(_gg_scene()); },
    // "shown" (all the way in), "moving", "hidden", or null for no such popup.
    "popup": function (name) { return [null, "hidden", "moving", "shown"][withName(name, _gg_popup_state) + 1]; },
    "text": function (name) { return UTF8ToString(withName(name, _gg_text)); },
    "buttonEnabled": function (name) { return !!withName(name, _gg_button_enabled); },
    "pointOf": function (name) { return located(withName(name, _gg_locate)); },
    "cablePoint": function (no) { return located(_gg_locate_cable(no)); },
    // Milliseconds this device takes to generate today's puzzle with its proof.
    "todayMs": function () { return _gg_today_ms(); }
  };
})();
