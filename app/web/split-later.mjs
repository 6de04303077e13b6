// Splits the game's wasm in two: what a first visit plays (the screens, the 50 levels, the board
// and its rules, saving, sound, the accessibility layer) and the parts a player meets later (the
// solver behind hints and new boards, the generator of endless and daily boards, the statistics
// panel), which the page fetches the first time one is needed. Then writes the second part's name
// and sum into the game's script, which checks them before it links the part.
//   node split-later.mjs DIR WASM-OPT WASM-SPLIT
// DIR holds glowgrid.wasm, its functions named, and glowgrid.js; the two are binaryen's tools.
//
// A part starts at the functions the patterns below name and takes every function only they reach:
// what the first part calls, or the page, or anything through the table outside the later part,
// stays in the first part. The first part's calls into the later part go through its table, where
// placeholders stand until the later part is linked (later.js).

import {execFileSync} from "node:child_process";
import {readFileSync, rmSync, writeFileSync} from "node:fs";
import {join} from "node:path";

const kLater = [
  // The solver: counts, proofs and hints, the person-like tiers and the words of a hint's reason.
  /(^|[ *&])solver::/,
  // The generator's search for a board with one solution, and its growing of layouts.
  /(^|[ *&])generator::generate\(/,
  /(^|[ *&])generator::\(anonymous namespace\)::Grower::/,
  // A hint, the endless panel's choices and a generated puzzle played.
  /(^|[ *&])HintGiver::tapHint\(/,
  /(^|[ *&])EndlessMenu::playChoice\(/,
  /(^|[ *&])PlayedBoard::playPuzzle\(/,
  /(^|[ *&])generator::PuzzleCode::title\(/,
  // The statistics panel, made and filled when it first opens.
  /(^|[ *&])content::\(anonymous namespace\)::openStats\(/,
  /(^|[ *&])content::\(anonymous namespace\)::StatsLook::/,
];
const kFeatures = ["--enable-sign-ext", "--enable-nontrapping-float-to-int", "--enable-bulk-memory",
                   "--enable-mutable-globals"];

const [dir, wasmOpt = "wasm-opt", wasmSplit = "wasm-split"] = process.argv.slice(2);
const wasm = join(dir, "glowgrid.wasm"), later = join(dir, "glowgrid-later.wasm");
const list = join(dir, "later-functions.txt"), script = join(dir, "glowgrid.js");

// A split that fails leaves no script behind, so the next build links again rather than taking a
// half-made one for done.
process.on("uncaughtException", (e) => {
  rmSync(script, {force: true});
  console.error(e.message);
  process.exit(1);
});

// ---- the call graph, as binaryen prints it ----
const dot = execFileSync(wasmOpt, [...kFeatures, wasm, "--print-call-graph"],
                         {maxBuffer: 1 << 28, stdio: ["ignore", "pipe", "ignore"]}).toString();
const calls = new Map(), roots = new Set(), all = new Set();
for (const line of dot.split("\n")) {
  let m = /^\s*"((?:[^"\\]|\\.)*)" -> "((?:[^"\\]|\\.)*)"/.exec(line);
  if (m) {
    if (!calls.has(m[1])) calls.set(m[1], []);
    calls.get(m[1]).push(m[2]);
    continue;
  }
  m = /^\s*"((?:[^"\\]|\\.)*)" \[style="filled(, rounded)?"(?:, fillcolor="(\w+)")?\]/.exec(line);
  if (!m || m[1] === "Import" || m[1] === "Export" || m[1] === "Indirect Target") continue;
  if (m[3] === "turquoise") continue;  // an import: the page's own functions
  all.add(m[1]);
  if (m[3] === "gray" || m[2]) roots.add(m[1]);  // exported, or reached through the table
}
if (all.size === 0) throw new Error("split-later: no functions in the call graph of " + wasm);

// Binaryen writes a name's spaces, commas and brackets as \20, \2c, \28 and so on.
const plain = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
const starts = new Set();
for (const pattern of kLater) {
  const found = [...all].filter((f) => pattern.test(plain(f)));
  // A renamed function would leave its part in the first one, unseen: the build stops instead.
  if (found.length === 0) throw new Error(`split-later: no function matches ${pattern}`);
  for (const f of found) starts.add(f);
}

function reach(from, stop) {
  const seen = new Set(), todo = [...from];
  while (todo.length) {
    const f = todo.pop();
    if (seen.has(f) || stop.has(f) || !all.has(f)) continue;
    seen.add(f);
    for (const g of calls.get(f) || []) todo.push(g);
  }
  return seen;
}
const first = reach([...roots].filter((f) => !starts.has(f)), starts);
const part = [...reach(starts, new Set())].filter((f) => !first.has(f)).sort();
writeFileSync(list, part.join("\n") + "\n");

// ---- the split; the names go, as the one-part build had none ----
// GLOWGRID_WASM_NAMES=1 keeps them, to see what each function costs (not for shipping).
const names = process.env.GLOWGRID_WASM_NAMES === "1";
execFileSync(wasmSplit, [...kFeatures, wasm, `--split-funcs=@${list}`, "--placeholder-namespace=p",
                         "--import-namespace=primary", "--export-prefix=%", "-o1", wasm, "-o2", later,
                         ...(names ? ["-g"] : [])],
             {stdio: ["ignore", "ignore", "inherit"]});
if (!names) for (const f of [wasm, later]) execFileSync(wasmOpt, [...kFeatures, "--strip-debug", f, "-o", f]);

// ---- the script learns the part's name and sum, and hands its placeholders and exports on ----
// FNV-1a over the bytes: a check later.js can make at once, with no promise to wait on.
const bytes = readFileSync(later);
let sum = 2166136261;
for (const b of bytes) sum = Math.imul(sum ^ b, 16777619) >>> 0;
const hex = sum.toString(16).padStart(8, "0");
let js = readFileSync(script, "utf8");
const swap = (from, to) => {
  // The runtime's own lines, as emcc writes them: a new emcc that writes them otherwise stops the build.
  if (js.split(from).length !== 2) throw new Error(`split-later: ${script} has not one ${JSON.stringify(from)}`);
  js = js.replace(from, to);
};
swap('var imports={"a":asmLibraryArg};', 'var imports={"a":asmLibraryArg,"p":ggPlaceholders};');
swap("var asm=(output.instance||output).exports;", "var asm=(output.instance||output).exports;Module.ggLaterBeside(asm);");
swap('"/*LATER*/"', JSON.stringify(`glowgrid-later.wasm?${hex}`));
swap('"/*SUM*/"', String(sum));
writeFileSync(script, js);
rmSync(list);
console.log(`split-later: ${part.length} of ${all.size} functions in glowgrid-later.wasm (${bytes.length} bytes, sum ${hex})`);
