// Puts the web build together in web/dist (scripts/web runs it after emcc): the page with its
// script minified, the game's script and wasm, the art in one file, the face cut down to the
// letters the game writes, the icons drawn from the art, the manifest and the service worker;
// then prints what a browser fetches.
//   node web/pack.mjs BUILD DIST

import {execFileSync} from "node:child_process";
import {copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {createRequire} from "node:module";
import {basename, dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

import {payload, payloadTable, writeServiceWorker} from "./offline.mjs";

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, "..");
const [build = join(root, "build-web"), dist = join(web, "dist")] = process.argv.slice(2);
// Debian's terser lives under /usr/share/nodejs, which NODE_PATH names for require.
const {minify} = createRequire(import.meta.url)("terser");

const kBackground = "#070b16";

rmSync(dist, {recursive: true, force: true});
mkdirSync(join(dist, "fonts"), {recursive: true});
mkdirSync(join(dist, "icons"), {recursive: true});

// ---- the game's script and wasm ----
// Names inside the script are shortened; Module is the page's, and stays. The runtime makes a view
// of the memory of every type, and a view nobody reads is dropped.
// Here and below, a function passed as an argument goes without the parentheses terser would wrap
// it in (a hint for quicker parsing, bytes on the wire for a script this small).
const script = readFileSync(join(build, "app/web/glowgrid.js"), "utf8");
const views = ["Int8Array", "Int16Array", "Int32Array", "Uint8Array", "Uint16Array", "Uint32Array", "Float32Array", "Float64Array"];
const small = await minify(script, {toplevel: true, compress: {passes: 2, pure_funcs: views}, mangle: {reserved: ["Module"]}, format: {wrap_func_args: false}});
writeFileSync(join(dist, "glowgrid.js"), small.code);
for (const wasm of ["glowgrid.wasm", "glowgrid-later.wasm"]) copyFileSync(join(build, "app/web", wasm), join(dist, wasm));

// ---- what the game's sources name ----
// Every quoted text in the game's sources (names and log lines too), outside the engine and the
// desktop's and the tools' programs: the texts it writes and the art it draws are among them.
function gameTexts() {
  const texts = new Set();
  const walk = (dir) => {
    for (const e of readdirSync(dir, {withFileTypes: true})) {
      const p = join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else if (/\.(cpp|h)$/.test(e.name))
        for (const m of readFileSync(p, "utf8").matchAll(/"((?:[^"\\\n]|\\.)*)"/g)) texts.add(m[1]);
    }
  };
  walk(join(root, "content"));
  for (const e of readdirSync(join(root, "src"), {withFileTypes: true}))
    if (e.isDirectory() && e.name !== "platform") walk(join(root, "src", e.name));
  return texts;
}
const texts = gameTexts();

// ---- the art, one file of SVG texts by name ----
// Each picture gets the size its viewBox gives, which some browsers need to draw an SVG on a canvas.
// Only the art the game's sources name goes in: the desktop's window icon and pictures no scene
// shows stay out.
const artDir = join(root, "content/art");
const art = {};
for (const file of readdirSync(artDir).filter((f) => f.endsWith(".svg") && texts.has(basename(f, ".svg"))).sort()) {
  let svg = readFileSync(join(artDir, file), "utf8").replace(/>\s+</g, "><").trim();
  if (!/<svg [^>]*width=/.test(svg))
    svg = svg.replace(/<svg ([^>]*)viewBox="([-0-9.]+) ([-0-9.]+) ([0-9.]+) ([0-9.]+)"/,
                      '<svg width="$4" height="$5" $1viewBox="$2 $3 $4 $5"');
  art[basename(file, ".svg")] = svg;
}
writeFileSync(join(dist, "art.json"), JSON.stringify(art));

// ---- the face: the game's regular weight, cut down to the letters its texts use ----
// The browser draws the bold from it: its second weight would cost 4 KB, the bold drawn from the
// regular looks all but the same.
// Every letter of the game's quoted texts (names and log lines too, which costs a few letters), with
// the digits any number needs.
function gameLetters() {
  const letters = new Set("0123456789 ");
  for (const t of texts) for (const ch of t.replace(/\\./g, "")) if (ch >= " ") letters.add(ch);
  return [...letters].sort().join("");
}
const letters = gameLetters();
execFileSync("pyftsubset", ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf", `--text=${letters}`,
                            "--flavor=woff2", "--layout-features=", "--no-hinting", "--desubroutinize", "--name-IDs=",
                            `--output-file=${join(dist, "fonts/comfortaa.woff2")}`]);

// ---- the icons: the lit bulb of the board on its night blue ----
// Its gradients are laid flat to their middle colours and the picture kept to 16 colours, which
// packs into a few kilobytes: PNG for the small one (the page's icon, which every browser takes),
// with rounded corners; lossless WebP, a third smaller, for the large one, which fills its square
// and keeps the bulb inside the circle a launcher may cut, so it serves as the maskable icon too.
const bulb = readFileSync(join(artDir, "bulb_lit.svg"), "utf8")
  .replace(/<svg[^>]*>|<\/svg>|<defs>[\s\S]*?<\/defs>/g, "")
  .replace("url(#rim)", "#e9ad55")
  .replace("url(#glass)", "#ffe9a6");
const iconSvg = (corner, scale) =>
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><rect width="100" height="100" rx="${corner}" ` +
  `fill="${kBackground}"/><g transform="translate(50 50) scale(${scale}) translate(-50 -50)">${bulb}</g></svg>`;
const icons = [
  {file: "icons/icon-192.png", size: 192, svg: iconSvg(22, 0.8), purposes: ["any"]},
  {file: "icons/icon-512.webp", size: 512, svg: iconSvg(0, 0.62), purposes: ["any", "maskable"]},
];
const work = join(build, "icons");
mkdirSync(work, {recursive: true});
for (const icon of icons) {
  const svg = join(work, `${icon.size}.svg`), full = svg.replace(/\.svg$/, ".png");
  const few = full.replace(/\.png$/, "-16.png"), out = join(dist, icon.file);
  writeFileSync(svg, icon.svg);
  execFileSync("rsvg-convert", ["-w", String(icon.size), "-h", String(icon.size), svg, "-o", full]);
  execFileSync("pngquant", ["--force", "--strip", "--nofs", "--speed", "1", "-o", few, "16", full]);
  if (out.endsWith(".webp")) execFileSync("cwebp", ["-quiet", "-lossless", "-z", "9", few, "-o", out]);
  else execFileSync("zopflipng", ["-y", "-m", few, out], {stdio: "ignore"});
}

// ---- the manifest ----
const manifest = {
  id: "./",
  name: "Glowgrid",
  short_name: "Glowgrid",
  description: "Lay cables between numbered bulbs and light every one.",
  start_url: "./",
  scope: "./",
  display: "standalone",
  orientation: "any",
  background_color: kBackground,
  theme_color: kBackground,
  icons: icons.flatMap((i) => i.purposes.map((purpose) => ({src: i.file, sizes: `${i.size}x${i.size}`,
                                                            type: `image/${i.file.split(".").pop()}`, purpose}))),
};
writeFileSync(join(dist, "manifest.webmanifest"), JSON.stringify(manifest));

// ---- the page: its inline script minified, its style and markup without the layout's spaces ----
let page = readFileSync(join(web, "index.html"), "utf8");
const inline = /<script>([\s\S]*?)<\/script>/;
const pageScript = await minify(page.match(inline)[1], {compress: {passes: 2}, mangle: true, format: {wrap_func_args: false}});
// The markup's attribute values of one word go without quotes, and the body and page end where the
// file does, as HTML allows; the script is left as it is.
const bare = (markup) => markup.replace(/="([A-Za-z0-9#.:/_-]+)"/g, "=$1");
page = page.replace(/<style>([\s\S]*?)<\/style>/, (_, css) => `<style>${css.replace(/\s*\n\s*/g, "").replace(/([{};:,])\s+/g, "$1")}</style>`)
  .replace(/>\s*\n\s*</g, "><");
const [head, tail] = page.split(inline.exec(page)[0]);
page = `${bare(head)}<script>${pageScript.code}</script>${bare(tail).replace(/<\/body><\/html>\s*$/, "")}`;
writeFileSync(join(dist, "index.html"), page);

// ---- the service worker, last: it names every other file ----
const buildId = writeServiceWorker(dist, join(web, "sw.js"));
// Minified as the scripts are, once the build's name and files are written in: its comments and
// spaces are a quarter of a kilobyte a first visit fetches.
const worker = join(dist, "sw.js");
writeFileSync(worker, (await minify(readFileSync(worker, "utf8"), {compress: {passes: 2}, mangle: true, format: {wrap_func_args: false}})).code);

console.log(payloadTable(payload(dist)));
console.log(`build ${buildId}; the face cut to ${letters.length} letters`);
