// Joined to the front of the game's script: strings into the wasm's memory as UTF-8 with a zero
// after them, by the browser's own encoder rather than the runtime's hand-written one.
var ggEncoder = new TextEncoder();
// As many whole characters as fit in `capacity` bytes with the zero; the bytes written before it.
function ggWriteString(s, p, capacity) {
  var n = ggEncoder.encodeInto(s, HEAPU8.subarray(p, p + capacity - 1)).written;
  HEAPU8[p + n] = 0;
  return n;
}
// The string on the wasm's stack, whole; the caller saves the stack before and restores it after.
function ggStackString(s) {
  var bytes = ggEncoder.encode(s), p = stackAlloc(bytes.length + 1);
  HEAPU8.set(bytes, p);
  HEAPU8[p + bytes.length] = 0;
  return p;
}
