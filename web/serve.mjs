// A small static server for web/dist: the right types for wasm, the manifest, the art and the
// faces, brotli when the browser takes it and gzip when it takes only that, every file checked
// afresh by its ETag (so a new build is seen at once), nothing outside the folder.
//   node web/serve.mjs DIR [HOST] [PORT]     (PORT 0 picks a free one)
import {createServer} from "node:http";
import {readdir, readFile, stat} from "node:fs/promises";
import {networkInterfaces} from "node:os";
import {extname, join, normalize, resolve, sep} from "node:path";
import {fileURLToPath} from "node:url";
import {createHash} from "node:crypto";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".webp": "image/webp",
  ".svg": "image/svg+xml",
  ".woff2": "font/woff2",
};

export async function serve(dir, host = "127.0.0.1", port = 0) {
  const root = resolve(dir);
  const files = new Map();  // file -> {mtimeMs, raw, gz, br, etag}: each file is read and compressed once
  const load = async (file) => {
    const {mtimeMs} = await stat(file);
    let f = files.get(file);
    if (!f || f.mtimeMs !== mtimeMs) {
      const raw = await readFile(file);
      const packed = /\.(woff2|png|webp)$/.test(file);  // compressed already
      const gz = packed ? null : gzipSync(raw, {level: 9});
      const br = packed ? null : brotliCompressSync(raw, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
                                                                   [constants.BROTLI_PARAM_SIZE_HINT]: raw.length}});
      const etag = `"${createHash("sha1").update(raw).digest("hex").slice(0, 20)}"`;
      files.set(file, (f = {mtimeMs, raw, gz, br, etag}));
    }
    return f;
  };
  // Ready before the first request, so no page load waits on compression.
  for (const name of await readdir(root, {recursive: true})) {
    const file = join(root, name);
    if ((await stat(file)).isFile()) await load(file);
  }
  const server = createServer(async (req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    let f;
    try {
      f = await load(file);
    } catch {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const headers = {"Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache",
                     "ETag": f.etag, "Vary": "Accept-Encoding"};
    if (req.headers["if-none-match"] === f.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = f.raw;
    const takes = req.headers["accept-encoding"] || "";
    if (f.br && /\bbr\b/.test(takes)) {
      body = f.br;
      headers["Content-Encoding"] = "br";
    } else if (f.gz && /\bgzip\b/.test(takes)) {
      body = f.gz;
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

// The addresses a phone on the same network can use, when serving on every interface.
function addresses(host, port) {
  if (host !== "0.0.0.0") return [`http://${host}:${port}/`];
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4" && !a.internal) out.push(`http://${a.address}:${port}/`);
  return out.length ? out : [`http://127.0.0.1:${port}/`];
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = "web/dist", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  serve(dir, host, Number(port)).then(
    (server) => {
      const {port: bound} = server.address();
      for (const a of addresses(host, bound)) console.log(`Serving ${dir} at ${a}`);
      console.log("Ctrl+C stops it.");
    },
    (e) => {
      console.error(`cannot serve on ${host}:${port}: ${e.message}`);
      process.exit(1);
    },
  );
}
