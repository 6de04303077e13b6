// What a browser fetches from web/dist and the service worker that keeps it for offline play.
// scripts/web and the browser test share these, so the sums it prints are the sums the test checks.

import {execFileSync} from "node:child_process";
import {createHash} from "node:crypto";
import {readdirSync, readFileSync, statSync, writeFileSync} from "node:fs";
import {join, relative, sep} from "node:path";
import {brotliCompressSync, constants} from "node:zlib";

// The game's code (page, script, wasm) and everything a first visit fetches, compressed as sent:
// the budget a phone game of this kind is held to. The browser test holds the build to both.
export const kCodeLimit = 70 * 1024;
export const kTotalLimit = 84 * 1024;
export const kCode = ["index.html", "glowgrid.js", "glowgrid.wasm"];
// The parts of the game a player meets later (the solver behind hints and new boards, the
// generator, the statistics panel): fetched the first time one is needed, or once the game stands
// idle on a visit after the first, and kept for offline play then. A first visit does not fetch them.
export const kLater = ["glowgrid-later.wasm"];

const kWorker = "sw.js";

// Every file under dir, as paths with forward slashes, sorted.
export function filesOf(dir) {
  const out = [];
  const walk = (d) => {
    for (const name of readdirSync(d)) {
      const file = join(d, name);
      if (statSync(file).isDirectory()) walk(file);
      else out.push(relative(dir, file).split(sep).join("/"));
    }
  };
  walk(dir);
  return out.sort();
}

// Each file as gzip -9 makes it (the budget's measure) and as the project's server sends it to a
// browser that takes brotli (web/serve.mjs); woff2, png and webp are compressed already and go as
// they are.
const precompressed = (name) => /\.(woff2|png|webp)$/.test(name);
const brotli = (raw) => brotliCompressSync(raw, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                          [constants.BROTLI_PARAM_SIZE_HINT]: raw.length}}).length;

export function payload(dir) {
  const rows = filesOf(dir).map((name) => {
    const raw = readFileSync(join(dir, name));
    const gz = execFileSync("gzip", ["-9c"], {input: raw, maxBuffer: 1 << 26}).length;
    const packed = precompressed(name);
    return {name, raw: raw.length, gz, sent: packed ? raw.length : gz, br: packed ? raw.length : brotli(raw)};
  });
  const sum = (list, field = "sent") => list.reduce((s, r) => s + r[field], 0);
  const code = rows.filter((r) => kCode.includes(r.name));
  const first = rows.filter((r) => !kLater.includes(r.name));
  const later = rows.filter((r) => kLater.includes(r.name));
  return {rows, code: sum(code), total: sum(first), later: sum(later), codeBr: sum(code, "br"), totalBr: sum(first, "br")};
}

const kb = (n) => (n / 1024).toFixed(1);

export function payloadTable(p) {
  const line = (a, b, c, d, e) =>
    `${a.padEnd(30)} ${String(b).padStart(8)} ${String(c).padStart(8)} ${String(d).padStart(8)} ${String(e).padStart(8)}`;
  const out = [line("file", "bytes", "gzip -9", "sent", "brotli")];
  for (const r of p.rows) out.push(line(r.name, r.raw, r.gz, r.sent, r.br));
  const raw = (names) => p.rows.filter((r) => names.includes(r.name)).reduce((s, r) => s + r.raw, 0);
  const sum = (name, bytes, sent, limit, what) =>
    `${name.padEnd(30)} ${String(bytes).padStart(8)} ${String(sent).padStart(8)}  (${kb(sent)} KB, at most ` +
    `${kb(limit)} KB: ${what})`;
  out.push(sum("code", raw(kCode), p.code, kCodeLimit, "the page, its script and wasm"));
  out.push(sum("total", raw(p.rows.map((r) => r.name).filter((n) => !kLater.includes(n))), p.total, kTotalLimit,
               "everything a first visit fetches"));
  out.push(`${"later".padEnd(30)} ${String(raw(kLater)).padStart(8)} ${String(p.later).padStart(8)}  ` +
           `(${kb(p.later)} KB: fetched when first needed)`);
  out.push(`${"with brotli (web/serve.mjs)".padEnd(30)} code ${p.codeBr} (${kb(p.codeBr)} KB), ` +
           `total ${p.totalBr} (${kb(p.totalBr)} KB)`);
  return out.join("\n");
}

// Writes dir/sw.js from web/sw.js: the list of every other file of the build with each one's hash
// (the first 16 hex digits of its SHA-256), the later parts apart, and a cache name made from
// their paths and contents, so any change to any file makes a new build and a half-uploaded one is
// never kept as it.
export const sumOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 16);

export function writeServiceWorker(dir, template) {
  const files = filesOf(dir).filter((f) => f !== kWorker);
  const hash = createHash("sha256");
  const sums = [];
  for (const f of files) {
    const bytes = readFileSync(join(dir, f));
    hash.update(`${f}\0`).update(bytes).update("\0");
    sums.push(sumOf(bytes));
  }
  const build = hash.digest("hex").slice(0, 16);
  const later = files.filter((f) => kLater.includes(f));
  const first = files.filter((f) => !kLater.includes(f));
  const sumsOf = (list) => list.map((f) => sums[files.indexOf(f)]);
  const text = readFileSync(template, "utf8")
    .replace('"/*BUILD*/"', JSON.stringify(build))
    .replace("/*FILES*/[]", JSON.stringify(first))
    .replace("/*SUMS*/[]", JSON.stringify(sumsOf(first)))
    .replace("/*LATER*/[]", JSON.stringify(later))
    .replace("/*LATER_SUMS*/[]", JSON.stringify(sumsOf(later)));
  writeFileSync(join(dir, kWorker), text);
  return build;
}
