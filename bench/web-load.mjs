// Navigation to the first drawn frame of the web game, in Debian's Chromium emulating a phone as
// the web test does (landscape, three pixels a point, touch), each load in a fresh context so
// nothing is cached. Reads the page's own clock (window.glowgrid.firstFrameMs). Prints one
// "first_frame_ms X whole_frame_ms Y" line per load.
//   node bench/web-load.mjs [LOADS]        (needs web/dist and tests/web's node_modules)

import {execFileSync} from "node:child_process";
import {createRequire} from "node:module";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";

import {serve} from "../web/serve.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..");
const {chromium} = createRequire(join(root, "tests", "web", "package.json"))("playwright-core");
const kPhone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const loads = Number(process.argv[2] || 5);

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim() || "/usr/bin/chromium";
  } catch {
    return "/usr/bin/chromium";
  }
}

const server = await serve(join(root, "web", "dist"), "127.0.0.1", 0);
const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
              "--disable-component-update", "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({executablePath: chromiumPath(), args});
try {
  const url = `http://127.0.0.1:${server.address().port}/`;
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext(kPhone);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.glowgrid && glowgrid.wholeFrameMs() > 0, null,
                               {timeout: 20000, polling: 50});
    const t = await page.evaluate(() => ({first: glowgrid.firstFrameMs(), whole: glowgrid.wholeFrameMs()}));
    console.log(`first_frame_ms ${t.first.toFixed(1)} whole_frame_ms ${t.whole.toFixed(1)}`);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
