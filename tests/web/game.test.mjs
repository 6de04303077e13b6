// The web game in Debian's Chromium as a phone runs it: landscape at three pixels a point, fingers
// only. It checks what a first visit fetches and how soon the first frame comes (also on a CPU four
// times slower), plays level 1 by touch with a short buzz for each tap the board takes, reloads
// (with a damaged value in the store) and finds level 2 open and level 1's best time, turns the
// phone upright, takes a tap back on level 2 and lays it again, reloads in the middle of the level
// and continues the board it left, and a second tab plays level 1 without rolling back what the
// first one stored. A fresh visit plays level 1 to its end and opens level 2 without fetching the
// part of the game met later. Then it opens today's puzzle from the endless panel and solves it by
// touch, and types and pastes codes. With a keyboard it pauses, turns high contrast on in the settings and
// solves level 1 by keys. In fresh profiles: the buzz's switch, a hidden page whose clock stands and
// sound stops, the safe area of a notched phone; then, as an installed app would be, Chromium's
// installability check, the parts met later left out of a first visit and kept on the next, play
// with the network off, and a new build taken whole. Upright, it plays
// level 4 by touch on the turned board and turns the phone at every screen (the settings, a kept
// board's offer and a clock run out among them) and in the middle of the level, each screen shot
// both ways (u-*-upright, u-*-sideways). Through the accessibility layer: axe-core on every screen
// and popup, level 1 played by the cables' buttons alone with the live region read, the code field
// by Tab; the device's reduced motion and contrast as defaults; storage refused. A screenshot of
// each step goes to build-web/screenshots/.
//   ./scripts/web && (cd tests/web && npm ci && node --test game.test.mjs)

import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {appendFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {after, before, test} from "node:test";
import {fileURLToPath} from "node:url";

import {chromium} from "playwright-core";

import {kCodeLimit, kLater, kTotalLimit, payload, payloadTable, writeServiceWorker} from "../../web/offline.mjs";
import {serve} from "../../web/serve.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const dist = join(root, "web", "dist");
const cli = join(root, "build", "app", "cli", "glowgrid-cli");  // the desktop build, made before this test
const shots = join(root, "build-web", "screenshots");
const kLevel1 = [3, 4, 5, 6, 6, 2, 7, 7, 1];
const kPhone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const kFirstFrameMs = 100, kThrottledFirstFrameMs = 300, kTries = 10;
const kUpright = {width: 390, height: 844};
// Level 4's solution, as glowgrid-cli solve 4 gives it: a level played upright.
const kLevel4 = [2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9, 11, 11, 12, 13];

let served, server, url, browser, context, page;
const work = mkdtempSync(join(tmpdir(), "glowgrid-web-"));
const problems = [];  // console errors and uncaught exceptions, which a page must not have
const lines = [];     // everything the page said

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim() || "/usr/bin/chromium";
  } catch {
    return "/usr/bin/chromium";
  }
}
const kArgs = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required",
               ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])];

// The game's own view of the page: window.glowgrid, from the page's script.
const game = (fn, arg) => page.evaluate(([f, a]) => window.glowgrid[f](a), [fn, arg]);
const until = (fn, what, arg = null, on = page) =>
  on.waitForFunction(fn, arg, {timeout: 10000, polling: 50}).catch(() => {
    throw new Error(`timed out waiting for ${what}`);
  });
const shot = (name) => page.screenshot({path: join(shots, `${name}.png`)});

async function tapAt(point, what) {
  assert.ok(point, `${what} is on the screen`);
  await page.touchscreen.tap(point.x, point.y);
}
const tapObject = async (name) => tapAt(await game("pointOf", name), name);

// The phone turned: the page takes its new size, and the game lays itself out for it.
async function turn(viewport) {
  await page.setViewportSize(viewport);
  await until((w) => document.getElementById("canvas").width === w, "the canvas to follow the turn", viewport.width * 3);
  await page.waitForTimeout(300);
}
const shape = () => page.evaluate(() => ({w: innerWidth, h: innerHeight}));

// Where the board's cables show, by number.
async function cablePoints(count) {
  const points = [];
  for (let no = 1; no <= count; ++no) {
    const p = await game("cablePoint", no);
    assert.ok(p, `cable ${no} is on the screen`);
    points.push(p);
  }
  return points;
}
const spread = (points, axis) => Math.max(...points.map((p) => p[axis])) - Math.min(...points.map((p) => p[axis]));

// The board as the two screens show it: upright it is the sideways board turned a quarter round
// clockwise, what lay to the right of a cable now below it and what lay above it now to its right.
function assertTurned(upright, sideways) {
  const near = (a, b) => Math.abs(a - b) <= 0.04 * Math.max(a, b);
  assert.ok(near(spread(upright, "y") / spread(upright, "x"), spread(sideways, "x") / spread(sideways, "y")),
            "the same board, turned");
  const sign = (v) => (Math.abs(v) < 3 ? 0 : Math.sign(v));
  for (let i = 1; i < upright.length; ++i) {
    const u = {x: upright[i].x - upright[0].x, y: upright[i].y - upright[0].y};
    const s = {x: sideways[i].x - sideways[0].x, y: sideways[i].y - sideways[0].y};
    assert.equal(sign(u.y), sign(s.x), `cable ${i + 1} against cable 1, down the upright screen`);
    assert.equal(sign(u.x), sign(-s.y), `cable ${i + 1} against cable 1, across the upright screen`);
  }
}

// A board of level 2 left after `seconds` on its clock, as the desktop game keeps it for the same
// player, put in the page's storage in place of all it held; then the page reloads.
async function leaveLevel2(seconds) {
  const walk = JSON.parse(execFileSync(cli, ["walk", "--store", "isFirstRun=1,maxUnlockedLevelNo=2", "--presses",
                                             `LevelsBtn,2,wait:1,cable:1,wait:${seconds},quit`, "--json"], {encoding: "utf8"}));
  await page.evaluate((store) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(store)) localStorage.setItem(`glowgrid.${k}`, String(v));
  }, walk.store);
  await open(() => page.reload());
}

// The named piece's tap point lies on the screen as it stands now.
async function onScreen(name) {
  const p = await game("pointOf", name), s = await shape();
  assert.ok(p && p.x > 0 && p.x < s.w && p.y > 0 && p.y < s.h, `${name} is on the ${s.w}x${s.h} screen`);
  return p;
}

const untilScene = (name) => until((n) => window.glowgrid && glowgrid.scene() === n, `scene ${name}`, name);
const untilPopup = (name, state) =>
  until(([n, s]) => glowgrid.popup(n) === s, `${name} ${state}`, [name, state]);
// Level 1 opens with its help: waits for it and taps it away.
async function passHelp() {
  await untilPopup("HelpPopUp", "shown");
  await tapObject("HelpOkBtn");
  await untilPopup("HelpPopUp", "hidden");
}

// From the home screen: Play, level 1 solved by touch, and Next to level 2.
async function solveLevel1ThenNext() {
  await tapObject("PlayBtn");
  await untilScene("GameScene");
  await passHelp();
  for (const no of kLevel1) await tapAt(await game("cablePoint", no), `cable ${no}`);
  await untilPopup("LevelCompletePopUp", "shown");
  await tapObject("NextBtn");
  await until(() => glowgrid.text("levelNoLbl") === "Level : 2", "level 2");
}

// Opens the page and waits, without touching it, for its first frames; returns their times.
async function open(load, on = page) {
  await load();
  await on.waitForTimeout(800);  // nothing of the test's runs in the page while it starts
  await until(() => window.glowgrid && glowgrid.wholeFrameMs() > 0, "a whole first frame", null, on);
  return on.evaluate(() => ({first: glowgrid.firstFrameMs(), whole: glowgrid.wholeFrameMs()}));
}

function watch(p) {
  p.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  p.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
}

before(async () => {
  assert.ok(existsSync(join(dist, "index.html")), "web/dist is built (./scripts/web)");
  mkdirSync(shots, {recursive: true});
  // A copy is served, so that a later test can serve a changed build in its place.
  served = join(work, "dist");
  cpSync(dist, served, {recursive: true});
  server = await serve(served, "127.0.0.1", 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({executablePath: chromiumPath(), args: kArgs});
  context = await browser.newContext(kPhone);
  // The phone's vibrator, as the page sees it: every buzz asked for is kept.
  await context.addInitScript(() => {
    window.ggBuzzes = [];
    navigator.vibrate = (ms) => window.ggBuzzes.push(ms) > 0;
  });
  page = await context.newPage();
  watch(page);
});

after(async () => {
  await browser?.close();
  server?.close();
  rmSync(work, {recursive: true, force: true});
});

test("a first visit fetches at most 84 KB, the game's code at most 70 KB", () => {
  const p = payload(dist);
  console.log(payloadTable(p));
  assert.ok(p.code <= kCodeLimit, `the game's code is ${p.code} bytes, over ${kCodeLimit}`);
  assert.ok(p.total <= kTotalLimit, `a first visit fetches ${p.total} bytes, over ${kTotalLimit}`);
});

// The project's server sends brotli to a browser that takes it, gzip to one that takes only that.
test("web/serve.mjs sends brotli where it is accepted", async () => {
  const {request} = await import("node:http");
  const {brotliDecompressSync, gunzipSync} = await import("node:zlib");
  const get = (path, accept) => new Promise((done, fail) => {
    request(`${url}${path}`, {headers: {"Accept-Encoding": accept}}, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => done({encoding: res.headers["content-encoding"], body: Buffer.concat(parts)}));
    }).on("error", fail).end();
  });
  for (const name of ["index.html", "glowgrid.js", "glowgrid.wasm"]) {
    const raw = readFileSync(join(served, name));
    const br = await get(name, "gzip, deflate, br");
    assert.equal(br.encoding, "br", name);
    assert.ok(brotliDecompressSync(br.body).equals(raw), `${name} as brotli`);
    const gz = await get(name, "gzip, deflate");
    assert.equal(gz.encoding, "gzip", name);
    assert.ok(gunzipSync(gz.body).equals(raw), `${name} as gzip`);
    assert.equal((await get(name, "identity")).encoding, undefined, name);
  }
});

test("the first frame comes within 100 ms, and within 300 ms on a CPU four times slower", async () => {
  // The best of a few first visits, each in a fresh profile: a loaded machine slows some of them,
  // so the visits stop at the first one in time and are spread out a little.
  const firstFrame = async (throttle, limit) => {
    let best = Infinity;
    for (let i = 0; i < kTries && best > limit; ++i) {
      const c = await browser.newContext(kPhone);
      const p = await c.newPage();
      if (throttle > 1) await (await c.newCDPSession(p)).send("Emulation.setCPUThrottlingRate", {rate: throttle});
      const t = await open(() => p.goto(url), p);
      best = Math.min(best, t.first);
      await c.close();
      await new Promise((done) => setTimeout(done, 300 * i));
    }
    return best;
  };
  const plain = await firstFrame(1, kFirstFrameMs), slow = await firstFrame(4, kThrottledFirstFrameMs);
  console.log(`navigation to first frame, best of up to ${kTries}: ${plain.toFixed(1)} ms; with the CPU throttled 4x: ` +
              `${slow.toFixed(1)} ms`);
  assert.ok(plain <= kFirstFrameMs, `first frame after ${plain} ms`);
  assert.ok(slow <= kThrottledFirstFrameMs, `first frame after ${slow} ms on a CPU four times slower`);
});

test("level 1 played by touch, level 2 open after a reload", async (t) => {
  const url = `http://127.0.0.1:${server.address().port}/`;

  await t.test("the page starts and draws the home screen", async () => {
    const times = await open(() => page.goto(url));
    console.log(`navigation to first frame: ${times.first.toFixed(1)} ms; to a whole frame (all its art and faces): ` +
                `${times.whole.toFixed(1)} ms`);
    assert.equal(await game("scene"), "HomeScene");
    const canvas = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return {w: c.width, h: c.height, touch: getComputedStyle(c).touchAction};
    });
    assert.deepEqual(canvas, {w: 844 * 3, h: 390 * 3, touch: "pinch-zoom"}, "the canvas has the screen's pixels");
    await shot("1-home");
  });

  await t.test("Play opens level 1 with its help", async () => {
    await tapObject("PlayBtn");
    await untilScene("GameScene");
    await untilPopup("HelpPopUp", "shown");
    assert.equal(await game("text", "levelNoLbl"), "Level : 1");
    await shot("2-level-1-help");
    await tapObject("HelpOkBtn");
    await untilPopup("HelpPopUp", "hidden");
  });

  await t.test("tapping the cables where they show solves it", async () => {
    for (const [i, no] of kLevel1.entries()) {
      await tapAt(await game("cablePoint", no), `cable ${no}`);
      if (i === 4) await shot("3-level-1-half");
    }
    await untilPopup("LevelCompletePopUp", "shown");
    await shot("4-level-1-complete");
    const buzzes = await page.evaluate(() => window.ggBuzzes);
    assert.equal(buzzes.length, kLevel1.length, "a short buzz for each tap the board took");
    assert.ok(buzzes.every((ms) => ms > 0 && ms <= 30), `short buzzes: ${buzzes}`);
  });

  await t.test("Next opens level 2", async () => {
    await tapObject("NextBtn");
    await until(() => glowgrid.text("levelNoLbl") === "Level : 2", "level 2");
    assert.equal(await game("popup", "LevelCompletePopUp"), "hidden");
    await page.waitForTimeout(400);
    await shot("5-level-2");
  });

  await t.test("after a reload, level 2 is open on the level-select screen", async () => {
    // A value the game did not write is said once and ignored; the progress beside it stands.
    await page.evaluate(() => localStorage.setItem("glowgrid.TopScore", "lots"));
    await open(() => page.reload());
    assert.equal(await game("scene"), "HomeScene");
    assert.equal(lines.filter((l) => l === "the saved value of TopScore is damaged; it is ignored and kept as " +
                                           "glowgrid.damaged.TopScore").length, 1);
    assert.equal(await page.evaluate(() => localStorage.getItem("glowgrid.damaged.TopScore")), "lots");
    await tapObject("LevelsBtn");
    await untilScene("LevelSelectScene");
    assert.equal(await game("buttonEnabled", "1"), true);
    assert.equal(await game("buttonEnabled", "2"), true, "level 2 is unlocked");
    assert.equal(await game("buttonEnabled", "3"), false, "level 3 is still locked");
    assert.match(await game("text", "1 best"), /^\d+:\d\d$/, "level 1 shows its best time");
    assert.equal(await game("text", "2 best"), "", "level 2 is not solved yet");
    await page.waitForTimeout(300);
    await shot("6-levels-after-reload");
  });

  await t.test("the page neither scrolls, zooms at a double tap nor selects", async () => {
    const manners = await page.evaluate(() => {
      const body = getComputedStyle(document.body), canvas = getComputedStyle(document.getElementById("canvas"));
      return {
        viewport: document.querySelector("meta[name=viewport]").content,
        overflow: body.overflow,
        select: body.userSelect || body.webkitUserSelect,
        touch: canvas.touchAction,
        fits: document.scrollingElement.scrollHeight <= innerHeight && document.scrollingElement.scrollWidth <= innerWidth,
      };
    });
    // A player may magnify the page: nothing in the viewport forbids it.
    assert.doesNotMatch(manners.viewport, /user-scalable|maximum-scale/);
    assert.match(manners.viewport, /viewport-fit=cover/);
    // pinch-zoom lets two fingers through, never a pan or a double tap.
    assert.deepEqual({overflow: manners.overflow, select: manners.select, touch: manners.touch, fits: manners.fits},
                     {overflow: "hidden", select: "none", touch: "pinch-zoom", fits: true});
    // A swipe across the screen moves nothing, and a double tap on an empty spot zooms nothing.
    await page.mouse.wheel(0, 400);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    await page.touchscreen.tap(20, 380);
    await page.touchscreen.tap(20, 380);
    await page.waitForTimeout(400);
    assert.equal(await page.evaluate(() => visualViewport.scale), 1, "a double tap does not zoom");
  });

  await t.test("turned upright, the levels stand in ten rows of five and level 2 opens upright", async () => {
    await turn(kUpright);
    assert.equal(await page.evaluate(() => document.getElementById("turn")), null, "no hint to turn the phone");
    const one = await game("pointOf", "1"), five = await game("pointOf", "5"), six = await game("pointOf", "6");
    assert.ok(Math.abs(one.y - five.y) < 1 && five.x > one.x, "levels 1 to 5 make a row");
    assert.ok(Math.abs(one.x - six.x) < 1 && six.y > one.y, "level 6 starts the next row");
    assert.ok((await game("pointOf", "50")).y < kUpright.height, "level 50 is on the screen");
    await shot("7-levels-upright");
    await tapObject("2");
    await untilScene("GameScene");
    await page.waitForTimeout(600);
    await shot("8-level-2-upright");
    await turn(kPhone.viewport);
    await shot("9-level-2-landscape-again");
  });

  await t.test("undo takes a tap back and redo lays it again, each kept in the browser's storage", async () => {
    const kept = () => page.evaluate(() => localStorage.getItem("glowgrid.board.level-2.s0"));
    assert.equal(await game("buttonEnabled", "UndoBtn"), false, "nothing to take back yet");
    await tapAt(await game("cablePoint", 1), "cable 1");
    await until(() => glowgrid.buttonEnabled("UndoBtn"), "undo to be offered");
    await until(() => localStorage.getItem("glowgrid.board.level-2.s0") === "1", "the tap to be kept");
    await tapObject("UndoBtn");
    await until(() => localStorage.getItem("glowgrid.board.level-2.s0") === "0", "the undo to be kept");
    assert.equal(await game("buttonEnabled", "UndoBtn"), false);
    assert.equal(await game("buttonEnabled", "RedoBtn"), true);
    await tapObject("RedoBtn");
    await until(() => localStorage.getItem("glowgrid.board.level-2.s0") === "1", "the redo to be kept");
    assert.equal(await kept(), "1");
    await shot("10-level-2-redone");
  });

  await t.test("reloaded in the middle of level 2, the board comes back to continue", async () => {
    await open(() => page.reload());
    assert.equal(await game("text", "ContinueLevelBtn label"), "Continue at level 2");
    await tapObject("ContinueLevelBtn");
    await untilScene("GameScene");
    await untilPopup("ResumePopUp", "shown");
    assert.match(await game("text", "ResumeLbl"), /^\d:\d\d left, 1 cable laid$/);
    await shot("11-level-2-continue");
    await tapObject("ContinueBtn");
    await untilPopup("ResumePopUp", "hidden");
    assert.equal(await page.evaluate(() => localStorage.getItem("glowgrid.board.level-2.s0")), "1");
    assert.equal(await game("buttonEnabled", "UndoBtn"), false, "undo goes back only as far as the board reopened");
    await shot("12-level-2-continued");
  });

  await t.test("a tab opened earlier never rolls back what another tab stored", async () => {
    const first = page;
    await first.evaluate(() => localStorage.clear());
    page = await context.newPage();
    page.on("console", (m) => {
      if (m.type() === "error") problems.push(`console error in the second tab: ${m.text()}`);
    });
    page.on("pageerror", (e) => problems.push(`page error in the second tab: ${e.message}`));
    try {
      await open(() => page.goto(url));
      // While this tab stands on its home screen, the other one gets as far as level 9.
      await first.evaluate(() => localStorage.setItem("glowgrid.maxUnlockedLevelNo", "9"));
      await solveLevel1ThenNext();
      assert.equal(await page.evaluate(() => localStorage.getItem("glowgrid.maxUnlockedLevelNo")), "9");
    } finally {
      await page.close();
      page = first;
    }
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("endless play: today's puzzle by touch, codes from the phone's keyboard", async (t) => {
  await t.test("today's puzzle is made in at most 20 ms and played by touch", async () => {
    await open(() => page.reload());
    // The best of a few: the first also wakes the code up, and a loaded machine slows some.
    const times = [];
    for (let i = 0; i < 5; ++i) times.push(await game("todayMs"));
    console.log(`today's puzzle generated with its proof in ${Math.min(...times).toFixed(2)} ms (runs: ` +
                `${times.map((x) => x.toFixed(2)).join(", ")})`);
    assert.ok(Math.min(...times) >= 0 && Math.min(...times) <= 20, `today's puzzle took ${Math.min(...times)} ms`);

    await tapObject("EndlessBtn");
    await untilPopup("EndlessPanel", "shown");
    await shot("13-endless-panel");
    await tapObject("TodayBtn");
    await untilScene("GameScene");
    const code = await page.evaluate(() => {
      const d = new Date(), two = (n) => String(n).padStart(2, "0");
      return `daily-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
    });
    assert.equal(await game("text", "PuzzleCodeLbl"), code, "the panel shows today's code");
    assert.match(await game("text", "levelNoLbl"), /^Daily · (Mon|Tue|Wed|Thu|Fri|Sat|Sun) \d{1,2} [A-Z][a-z]{2}$/);
    // The desktop tool solves the same code: the same board on both.
    const taps = execFileSync(cli, ["solve", code], {encoding: "utf8"}).trim().split(",").map(Number);
    await page.waitForTimeout(400);
    for (const no of taps) await tapAt(await game("cablePoint", no), `cable ${no}`);
    await untilPopup("LevelCompletePopUp", "shown");
    assert.equal(await game("text", "NextBtn label"), "Next puzzle");
    await shot("14-todays-puzzle-solved");
  });

  await t.test("Share hands the solve to the phone's share sheet, else to the clipboard with \"Copied\"", async () => {
    const line = /^Glowgrid · Daily · (Mon|Tue|Wed|Thu|Fri|Sat|Sun) \d{1,2} [A-Z][a-z]{2} \d{4} · \d+:\d\d · no hints · daily-\d{4}-\d\d-\d\d$/;
    assert.ok(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), "a phone's finger");
    // The system's sheet, as the page sees it: what it is handed is kept.
    await page.evaluate(() => {
      navigator.share = (data) => {
        window.ggShared = data.text;
        return Promise.resolve();
      };
    });
    await tapObject("ShareBtn");
    await until(() => window.ggShared !== undefined, "the share sheet");
    assert.match(await page.evaluate(() => window.ggShared), line);
    assert.equal(await game("text", "CopiedLbl"), "", "the sheet speaks for itself");
    // A browser without one: the clipboard, and the game says so.
    await page.evaluate(() => {
      navigator.share = undefined;
      Object.defineProperty(navigator, "clipboard", {
        configurable: true,
        value: {writeText: (text) => ((window.ggCopied = text), Promise.resolve())},
      });
    });
    await tapObject("ShareBtn");
    await until(() => window.ggCopied !== undefined, "the clipboard");
    assert.equal(await page.evaluate(() => window.ggCopied), await page.evaluate(() => window.ggShared));
    assert.equal(await game("text", "CopiedLbl"), "Copied");
    await shot("14b-shared");
     // The popup's Levels goes back to the endless puzzles the puzzle came from.
    await tapObject("CompleteLevelsBtn");
    await untilScene("HomeScene");
    await untilPopup("EndlessPanel", "shown");
  });

  await t.test("the statistics panel shows today's solve from the browser's storage", async () => {
    await open(() => page.reload());
    const stored = await page.evaluate(() => {
      const d = new Date(), two = (n) => String(n).padStart(2, "0");
      const recent = Object.keys(localStorage).filter((k) => k.startsWith("glowgrid.recent."));
      return {today: `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}`,
              days: localStorage.getItem("glowgrid.dailyDays"), recent: recent.map((k) => localStorage.getItem(k))};
    });
    assert.equal(stored.days, stored.today);
    assert.equal(stored.recent.length, 1);
    assert.match(stored.recent[0], /^\d+$/, "one solve time in milliseconds");
    await tapObject("StatsBtn");
    await untilPopup("StatsPanel", "shown");
    assert.equal(await game("text", "StatsStreakLbl"), "Streak 1");
    assert.equal(await game("text", "StatsLongestLbl"), "Longest 1");
    await shot("14c-statistics");
    // The row of sizes: today's puzzle was a Standard board, and Large has no solve yet.
    const solves = (n) =>
      ["Easy", "Medium", "Hard"].filter((g) => glowgrid.text(`Stats${g}SolvedLbl`) === "1 solved").length === n;
    await until(solves, "today's solve on Standard", 1);
    await tapObject("StatsLargeBtn");
    await until(solves, "no solves on Large", 0);
    await tapObject("StatsStandardBtn");
    await until(solves, "today's solve on Standard again", 1);
    await tapObject("StatsCloseBtn");
    await untilPopup("StatsPanel", "hidden");
  });

  await t.test("a code typed on the phone's keyboard opens its puzzle; a bad one is refused", async () => {
    await open(() => page.reload());
    await tapObject("EndlessBtn");
    await untilPopup("EndlessPanel", "shown");
    assert.equal(await game("text", "DailyStreakLbl"), "1-day streak", "today's puzzle was kept as solved");
    await tapObject("CodeField");
    await until(() => document.activeElement && document.activeElement.tagName === "INPUT", "the keyboard");
    await page.keyboard.type("hard-");
    await page.keyboard.press("Enter");
    await until(() => glowgrid.text("CodeMsgLbl") !== "", "the code field to say what a code looks like");
    assert.equal(await game("scene"), "HomeScene");
    await tapObject("CodeField");
    await until(() => document.activeElement && document.activeElement.tagName === "INPUT", "the keyboard");
    // Pasted over what was typed, with capitals and blanks, as a shared code often comes.
    await page.evaluate(() => {
      const input = document.activeElement;
      input.value = " HARD-0042 ";
      input.dispatchEvent(new Event("input"));
    });
    await until(() => glowgrid.text("CodeFieldText") === " HARD-0042 _", "the pasted code to show");
    await shot("15-code-pasted");
    await tapObject("CodeGoBtn");
    await untilScene("GameScene");
    assert.equal(await game("text", "levelNoLbl"), "Hard · 42");
    assert.equal(await game("text", "PuzzleCodeLbl"), "hard-42");
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

// The same phone with a keyboard: the settings from the pause panel, then level 1 by keys alone.
test("a keyboard pauses, sets and plays", async (t) => {
  const key = async (name, times = 1) => {
    for (let i = 0; i < times; ++i) {
      await page.keyboard.press(name);
      await page.waitForTimeout(60);
    }
  };

  await t.test("Escape pauses; the settings panel is played by keys and keeps what it sets", async () => {
    assert.equal(await game("scene"), "GameScene");
    await key("Escape");
    await untilPopup("PausePanel", "shown");
    await key("Tab", 4);  // Resume, Restart, Levels, Home, Settings
    await key("Enter");
    await untilPopup("SettingsPanel", "shown");
    await key("ArrowRight");  // sideways two columns: Music, Effects, Relaxed, Motion | Contrast, Vibration, ...
    await key("Enter");
    await until(() => localStorage.getItem("glowgrid.highContrast") === "1", "high contrast kept");
    assert.equal(await game("text", "ContrastBtn state"), "On");
    await shot("13-settings-by-keys");
    await key("Escape");
    await untilPopup("SettingsPanel", "hidden");
    assert.equal(await game("popup", "PausePanel"), "shown", "back on the pause panel");
    await key("Escape");
    await untilPopup("PausePanel", "hidden");
    await page.waitForTimeout(300);
    await shot("14-high-contrast");
  });

  await t.test("level 1 chosen and solved by keys alone", async () => {
    await key("P");
    await untilPopup("PausePanel", "shown");
    await key("Tab", 2);  // Resume, Restart, Levels
    await key("Enter");
    await untilScene("LevelSelectScene");
    // The keys start on the furthest level open; up past the top row is the home button, and down
    // from it level 1, wherever they started.
    await key("ArrowUp", 3);
    await key("ArrowDown");
    await key("Enter");
    await untilScene("GameScene");
    await untilPopup("HelpPopUp", "shown");
    await key("Enter");
    await untilPopup("HelpPopUp", "hidden");
    // The arrows from cable to cable and Space on each of level 1's taps, as the scene test walks them.
    const walk = ["ArrowRight", "ArrowUp", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowLeft", " ", "ArrowRight", " ",
                  "ArrowLeft", "ArrowLeft", " ", "ArrowLeft", " ", " ", "ArrowDown", " ", "ArrowRight", " ", " ",
                  "ArrowDown", " "];
    for (const [i, k] of walk.entries()) {
      await key(k === " " ? "Space" : k);
      if (i === 11) await shot("15-level-1-by-keys");
    }
    await untilPopup("LevelCompletePopUp", "shown");
    await shot("16-level-1-by-keys-complete");
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("upright: a level played by touch on the turned board, the phone turned at every screen", async (t) => {
  const url = `http://127.0.0.1:${server.address().port}/`;
  problems.length = 0;
  await page.evaluate(() => localStorage.clear());
  await turn(kUpright);
  // Both orientations of the screen as it stands, turned and back: nothing on it changes but its place.
  const both = async (name) => {
    await shot(`u-${name}-upright`);
    await turn(kPhone.viewport);
    await shot(`u-${name}-sideways`);
    await turn(kUpright);
  };

  await t.test("the home screen stands upright", async () => {
    await page.evaluate(() => { localStorage.setItem("glowgrid.isFirstRun", "1"); localStorage.setItem("glowgrid.maxUnlockedLevelNo", "4"); });
    await open(() => page.goto(url));
    const play = await onScreen("PlayBtn"), levels = await onScreen("LevelsBtn");
    assert.ok(levels.y > play.y + 40 && Math.abs(levels.x - play.x) < 1, "Levels stands under Play");
    await onScreen("soundBtn");
    await both("1-home");
    await tapObject("EndlessBtn");
    await untilPopup("EndlessPanel", "shown");
    for (const name of ["EasyBtn", "MediumBtn", "HardBtn", "TodayBtn", "CodeField", "CodeGoBtn", "EndlessCloseBtn"])
      await onScreen(name);
    await both("1-endless");
    await tapObject("EndlessCloseBtn");
    await untilPopup("EndlessPanel", "hidden");
  });

  await t.test("level 1's help upright", async () => {
    await page.evaluate(() => localStorage.setItem("glowgrid.levelNo", "1"));
    await tapObject("LevelsBtn");
    await untilScene("LevelSelectScene");
    await both("2-levels");
    await tapObject("1");
    await untilScene("GameScene");
    await untilPopup("HelpPopUp", "shown");
    await onScreen("HelpOkBtn");
    await both("3-help");
    await tapObject("HelpOkBtn");
    await untilPopup("HelpPopUp", "hidden");
    await tapObject("PauseBtn");
    await untilPopup("PausePanel", "shown");
    for (const name of ["ResumeBtn", "RestartBtn", "LevelsBtn", "HomeBtn"]) await onScreen(name);
    await both("4-pause");
    await tapObject("LevelsBtn");
    await untilScene("LevelSelectScene");
  });

  await t.test("level 4 played by touch where its cables show on the turned board", async () => {
    await tapObject("4");
    await untilScene("GameScene");
    await until(() => glowgrid.text("levelNoLbl") === "Level : 4", "level 4");
    // Every cable where the sideways board's would be, turned a quarter round.
    const count = Math.max(...kLevel4);
    const upright = await cablePoints(count);
    const clock = await onScreen("TimeLbl"), pause = await onScreen("PauseBtn");
    assert.ok(upright.every((p) => p.y > clock.y && p.y < pause.y), "the clock above the board, the buttons below it");
    await both("5-level-4");

    const half = kLevel4.length / 2;
    for (const no of kLevel4.slice(0, half)) await tapAt(await game("cablePoint", no), `cable ${no}`);
    await page.waitForTimeout(1200);
    const before = await game("text", "TimeLbl");
    assert.notEqual(before, "6:00", "the clock runs");

    // Turned mid-level: the same board and clock, laid out sideways; then upright again.
    await turn(kPhone.viewport);
    assertTurned(upright, await cablePoints(count));
    assert.equal(await game("text", "levelNoLbl"), "Level : 4");
    const after = await game("text", "TimeLbl");
    assert.ok(after <= before && after >= "5:4", `the clock goes on: ${before} then ${after}`);
    await shot("u-6-level-4-half-sideways");
    await turn(kUpright);
    await shot("u-6-level-4-half-upright");
    assert.equal(await game("popup", "LevelCompletePopUp"), "hidden");
    for (const no of kLevel4.slice(half)) await tapAt(await game("cablePoint", no), `cable ${no}`);
    await untilPopup("LevelCompletePopUp", "shown");
    await onScreen("NextBtn");
    await both("7-level-4-complete");
  });

  await t.test("a popup sliding in when the phone turns ends where it stands on the new screen", async () => {
    await tapObject("NextBtn");
    await until(() => glowgrid.text("levelNoLbl") === "Level : 5", "level 5");
    await page.waitForTimeout(400);
    await tapObject("PauseBtn");
    await turn(kPhone.viewport);
    await untilPopup("PausePanel", "shown");
    await onScreen("ResumeBtn");
    await turn(kUpright);
    await onScreen("ResumeBtn");
    await tapObject("ResumeBtn");
    await untilPopup("PausePanel", "hidden");
    await shot("u-8-level-5-upright");
  });

  await t.test("the settings, a kept board's offer and a clock run out, each both ways", async () => {
    await tapObject("PauseBtn");
    await untilPopup("PausePanel", "shown");
    await tapObject("SettingsBtn");
    await untilPopup("SettingsPanel", "shown");
    for (const name of ["MusicBtn", "EffectsBtn", "RelaxedBtn", "MotionBtn", "ContrastBtn", "VibrationBtn", "RefusedCueBtn",
                      "SettingsCloseBtn"])
      await onScreen(name);
    await both("9-settings");
    // A board of level 2 left with seconds on its clock, as the desktop game keeps it for the same player.
    await leaveLevel2(356);
    await tapObject("ContinueLevelBtn");
    await untilScene("GameScene");
    await untilPopup("ResumePopUp", "shown");
    for (const name of ["ContinueBtn", "StartOverBtn"]) await onScreen(name);
    assert.match(await game("text", "ResumeLbl"), /^0:04 left, 1 cable laid$/);
    await both("10-continue");
    await tapObject("ContinueBtn");
    await untilPopup("ResumePopUp", "hidden");
    await tapAt(await game("cablePoint", 2), "cable 2");
    await until(() => glowgrid.popup("LevelFailPopUp") === "shown", "the clock to run out", null);
    for (const name of ["FailRestartBtn", "FailLevelsBtn"]) await onScreen(name);
    await both("11-fail");
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("a solve is moved on from home, a cable's point is its own, the offer goes back", async (t) => {
  const c = await browser.newContext(kPhone);
  t.after(() => c.close());
  page = await c.newPage();
  watch(page);
  await open(() => page.goto(url));
  const stored = (key) => page.evaluate((k) => localStorage.getItem(`glowgrid.${k}`), key);

  await t.test("level 1 solved and left by Levels: home offers Next, which opens level 2", async () => {
    await tapObject("PlayBtn");
    await untilScene("GameScene");
    await passHelp();
    for (const no of kLevel1) await tapAt(await game("cablePoint", no), `cable ${no}`);
    await untilPopup("LevelCompletePopUp", "shown");
    await tapObject("CompleteLevelsBtn");
    await untilScene("LevelSelectScene");
    assert.equal(await game("buttonEnabled", "2"), false, "nothing opens before the player moves on");
    await tapObject("HomeBtn");
    await untilScene("HomeScene");
    assert.equal(await game("text", "ContinueLevelBtn label"), "Next: level 2");
    assert.equal(await stored("maxUnlockedLevelNo"), "1");
    await shot("17-home-next");
    await tapObject("ContinueLevelBtn");
    await until(() => glowgrid.text("levelNoLbl") === "Level : 2", "level 2");
    assert.equal(await stored("maxUnlockedLevelNo"), "2");
  });

  await t.test("every crossed cable of level 20 takes a tap at its own point", async () => {
    const board = JSON.parse(execFileSync(cli, ["board", "20", "--json"], {encoding: "utf8"}));
    await page.evaluate(() => localStorage.setItem("glowgrid.maxUnlockedLevelNo", "20"));
    await open(() => page.reload());
    await tapObject("ContinueLevelBtn");
    await until(() => glowgrid.text("levelNoLbl") === "Level : 20", "level 20");
    await page.waitForTimeout(400);
    // The strands as the kept board holds them: nineteen base-3 digits to a value, the first cable lowest.
    const strands = () => page.evaluate((n) => {
      const out = [];
      for (let i = 0; i < n; ++i) {
        const v = Number(localStorage.getItem(`glowgrid.board.level-20.s${Math.floor(i / 19)}`) || 0);
        out.push(Math.floor(v / 3 ** (i % 19)) % 3);
      }
      return out;
    }, board.cables.length);
    const crossed = board.cables.filter((cable) => cable.crosses.length > 0).map((cable) => cable.no);
    assert.ok(crossed.length >= 10, "a board of many crossings");
    for (const no of crossed) {
      await tapAt(await game("cablePoint", no), `cable ${no}`);
      await until((k) => Number(localStorage.getItem(k) || 0) !== 0 || false, `cable ${no} to be laid`,
                  `glowgrid.board.level-20.s${Math.floor((no - 1) / 19)}`);
      const laid = (await strands()).flatMap((v, i) => (v ? [i + 1] : []));
      assert.deepEqual(laid, [no], `the tap at cable ${no}'s point laid it alone`);
      await tapObject("UndoBtn");
      await until((k) => Number(localStorage.getItem(k) || 0) === 0, `cable ${no} to be taken back`,
                  `glowgrid.board.level-20.s${Math.floor((no - 1) / 19)}`);
    }
    await tapAt(await game("cablePoint", 1), "cable 1");
    await until(() => glowgrid.buttonEnabled("UndoBtn"), "the tap to be taken");
  });

  await t.test("the offer shows the kept clock; back and its close button go home and keep the board", async () => {
    await tapObject("PauseBtn");
    await untilPopup("PausePanel", "shown");
    await tapObject("HomeBtn");
    await untilScene("HomeScene");
    const kept = await stored("board.level-20.s0");
    for (const back of ["gesture", "ResumeCloseBtn"]) {
      assert.equal(await game("text", "ContinueLevelBtn label"), "Continue at level 20");
      await tapObject("ContinueLevelBtn");
      await untilScene("GameScene");
      await untilPopup("ResumePopUp", "shown");
      const left = (await game("text", "ResumeLbl")).split(" ")[0];
      assert.equal(await game("text", "TimeLbl"), left, "the clock behind the offer shows the kept time");
      if (back === "gesture") await page.evaluate(() => history.back());  // as a phone's back gesture goes back
      else await tapObject("ResumeCloseBtn");
      await untilScene("HomeScene");
      assert.equal(await stored("board.level-20.s0"), kept, `the board is kept after going back by ${back}`);
    }
  });

  await t.test("the settings' refused-tap cue is kept", async () => {
    await tapObject("SettingsBtn");
    await untilPopup("SettingsPanel", "shown");
    assert.equal(await game("text", "RefusedCueBtn state"), "Off", "a refused tap is silent at first");
    await tapObject("RefusedCueBtn");
    await until(() => localStorage.getItem("glowgrid.refusedCue") === "1", "the switch to be kept");
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("a hidden page stands still and keeps everything; the buzz has its own switch", async (t) => {
  const c = await browser.newContext(kPhone);
  await c.addInitScript(() => {
    window.ggBuzzes = [];
    navigator.vibrate = (ms) => window.ggBuzzes.push(ms) > 0;
  });
  t.after(() => c.close());
  page = await c.newPage();
  watch(page);
  await open(() => page.goto(url));

  await t.test("with vibration switched off in the settings, a tap the board takes does not buzz", async () => {
    await tapObject("SettingsBtn");
    await untilPopup("SettingsPanel", "shown");
    assert.equal(await game("text", "VibrationBtn state"), "On", "the buzz is on at first");
    await tapObject("VibrationBtn");
    await until(() => localStorage.getItem("glowgrid.isVibrationOff") === "1", "the switch to be kept");
    await until(() => glowgrid.text("VibrationBtn state") === "Off", "the switch to show it off");
    await tapObject("SettingsCloseBtn");
    await untilPopup("SettingsPanel", "hidden");
    await tapObject("PlayBtn");
    await untilScene("GameScene");
    await passHelp();
    await tapAt(await game("cablePoint", 3), "cable 3");
    await until(() => glowgrid.text("TimeLbl") !== "6:00", "the tap to be taken");
    assert.deepEqual(await page.evaluate(() => window.ggBuzzes), []);
  });

  await t.test("while the page is hidden the clock stands and the sound stops; nothing is lost", async () => {
    // The page as the browser leaves it when another app comes to the front.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
      Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    const audio = () => page.evaluate(() => Module.ggAudio?.ctx?.state ?? "none");
    await setHidden(true);
    const shown = await game("text", "TimeLbl");
    await page.waitForTimeout(2200);
    assert.equal(await game("text", "TimeLbl"), shown, "the clock stands while the page is hidden");
    assert.notEqual(await audio(), "running", "no sound while the page is hidden");
    await setHidden(false);
    await until((s) => glowgrid.text("TimeLbl") !== s, "the clock to go on", shown);
    assert.equal(await game("text", "levelNoLbl"), "Level : 1");
    assert.equal(await game("scene"), "GameScene");
    const [m, sec] = (await game("text", "TimeLbl")).split(":").map(Number);
    assert.ok(m * 60 + sec >= 355, `the clock goes on from where it stood (${m}:${sec})`);
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("on a phone with a notch the game keeps inside the safe area", async () => {
  const c = await browser.newContext(kPhone);
  const p = await c.newPage();
  watch(p);
  const inset = {top: 0, left: 44, right: 44, bottom: 21};
  await (await c.newCDPSession(p)).send("Emulation.setSafeAreaInsetsOverride", {insets: inset});
  await open(() => p.goto(url), p);
  const points = await p.evaluate(() => ["PlayBtn", "LevelsBtn", "soundBtn", "SocialBtn"].map((n) => glowgrid.pointOf(n)));
  for (const pt of points) {
    assert.ok(pt.x >= inset.left && pt.x <= 844 - inset.right, `x ${pt.x} is inside the safe area`);
    assert.ok(pt.y >= inset.top && pt.y <= 390 - inset.bottom, `y ${pt.y} is inside the safe area`);
  }
  const social = points[3];
  // The corner buttons stand further in than on a screen without a notch.
  const c2 = await browser.newContext(kPhone);
  const p2 = await c2.newPage();
  await open(() => p2.goto(url), p2);
  const plain = await p2.evaluate(() => glowgrid.pointOf("SocialBtn"));
  assert.ok(social.x < plain.x, `the corner buttons move in from the notch (${social.x} < ${plain.x})`);
  await p.screenshot({path: join(shots, "16-home-safe-area.png")});
  await c.close();
  await c2.close();
});

// Stored values as a person or another program may leave them: read as the desktop reads its file,
// and what the game cannot read kept under glowgrid.damaged.<key> before the game writes over it.
test("stored values are read as the desktop reads them; damaged ones are kept aside", async (t) => {
  const c = await browser.newContext(kPhone);
  t.after(() => c.close());
  page = await c.newPage();
  watch(page);
  await open(() => page.goto(url));
  const cases = [
    {stored: "12 ", open: 12}, {stored: "+12", open: 12}, {stored: " 7\t", open: 7}, {stored: "12\n", open: 12},
    {stored: "lots", open: 1, damaged: true}, {stored: "9999999999", open: 1, damaged: true},
    {stored: "1 2", open: 1, damaged: true}, {stored: "", open: 1, damaged: true},
  ];
  for (const c of cases) {
    await t.test(`maxUnlockedLevelNo stored as ${JSON.stringify(c.stored)}`, async () => {
      await page.evaluate((v) => {
        localStorage.clear();
        localStorage.setItem("glowgrid.isFirstRun", "1");
        localStorage.setItem("glowgrid.maxUnlockedLevelNo", v);
      }, c.stored);
      await open(() => page.reload());
      await tapObject("LevelsBtn");
      await untilScene("LevelSelectScene");
      assert.equal(await game("buttonEnabled", String(c.open)), true, `level ${c.open} is open`);
      assert.equal(await game("buttonEnabled", String(c.open + 1)), false, `level ${c.open + 1} is locked`);
      const kept = await page.evaluate(() => ({damaged: localStorage.getItem("glowgrid.damaged.maxUnlockedLevelNo"),
                                               value: localStorage.getItem("glowgrid.maxUnlockedLevelNo")}));
      assert.equal(kept.damaged, c.damaged ? c.stored : null);
      if (c.damaged) assert.equal(kept.value, "1", "written over only once kept aside");
    });
  }
});

test("a first visit plays level 1 to its end and opens level 2 without the part met later", async (t) => {
  const fresh = await browser.newContext(kPhone);
  t.after(() => fresh.close());
  const asked = [];
  const count = (req) => asked.push(new URL(req.url, "http://x").pathname.slice(1));
  server.on("request", count);
  t.after(() => server.off("request", count));
  const was = page;
  page = await fresh.newPage();
  watch(page);
  t.after(() => { page = was; });
  await open(() => page.goto(url));
  await solveLevel1ThenNext();
  await page.waitForTimeout(500);
  assert.ok(!asked.some((a) => kLater.includes(a)), `no later part fetched: ${asked.join(" ")}`);
  assert.ok(asked.includes("glowgrid.wasm"), `the game was fetched from this server: ${asked.join(" ")}`);
});

test("installed as an app: installable, plays offline, takes a new build whole", async (t) => {
  // A profile of its own, as an installed app has: Chromium installs nothing from a private window.
  const app = await chromium.launchPersistentContext(join(work, "profile"), {...kPhone, executablePath: chromiumPath(),
                                                                              args: kArgs});
  t.after(() => app.close());
  let p = app.pages()[0] || (await app.newPage());
  watch(p);
  const builds = () => p.evaluate(() => caches.keys());
  const marks = () => p.evaluate(() => ({page: !!document.querySelector("meta[name=changed]"), script: !!window.ggChanged}));

  await t.test("Chromium finds the page installable", async () => {
    const asked = [];
    const count = (req) => asked.push(new URL(req.url, "http://x").pathname);
    server.on("request", count);
    await open(() => p.goto(url), p);
    await until(() => navigator.serviceWorker.controller !== null, "the service worker to take the page", null, p);
    await until(() => caches.keys().then((k) => k.length === 1), "the build to be kept", null, p);
    server.off("request", count);
    // The page is fetched once: the offline copy takes what the visit brought, checked by its hash.
    assert.equal(asked.filter((a) => a === "/" || a === "/index.html").length, 1, asked.join(" "));
    // What a player meets later waits until it is needed.
    assert.ok(!asked.some((a) => kLater.includes(a.slice(1))), `a first visit fetches no later part: ${asked.join(" ")}`);
    const cdp = await app.newCDPSession(p);
    const {installabilityErrors} = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const manifest = await (await p.request.get(`${url}manifest.webmanifest`)).json();
    assert.equal(manifest.display, "standalone");
    assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`), ["192x192 any", "512x512 any", "512x512 maskable"]);
  });

  await t.test("every file of the build is kept after one visit", async () => {
    const kept = await p.evaluate(async () => {
      const [name] = await caches.keys();
      return (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    });
    const files = JSON.parse(readFileSync(join(served, "sw.js"), "utf8").match(/FILES ?= ?(\[.*?\])/)[1]);
    assert.deepEqual(kept, [...files].sort());
    assert.equal((await builds()).length, 1);
  });

  // Installed on a first visit and opened with no connection before any hint, new puzzle or the
  // statistics was asked for: their part of the game was never fetched.
  await t.test("with the network off before the later parts were fetched, new puzzles say so and nothing breaks", async () => {
    const before = problems.length;
    await app.setOffline(true);
    page = p;
    await tapObject("EndlessBtn");
    await untilPopup("EndlessPanel", "shown");
    await tapObject("TodayBtn");
    await until(() => glowgrid.text("CodeMsgLbl") === "New puzzles need a connection the first time",
                "the panel to say a connection is needed", null, p);
    await shot("17-offline-no-later-part");
    assert.equal(await game("scene"), "HomeScene");
    await tapObject("EndlessCloseBtn");
    await untilPopup("EndlessPanel", "hidden");
    await tapObject("StatsBtn");
    await p.waitForTimeout(500);
    assert.equal(await game("popup", "StatsPanel"), null, "no statistics panel without its part");
    await app.setOffline(false);
    // The browser's own lines for the requests the network refused, and those alone.
    const refused = problems.splice(before);
    assert.ok(refused.every((line) => /Failed to load resource: net::ERR_INTERNET_DISCONNECTED/.test(line)), refused.join("\n"));
  });

  await t.test("the parts met later are fetched on the next visit, kept, and open with the network off", async () => {
    await open(() => p.reload(), p);
    await until((later) => caches.keys().then((k) => caches.open(k[0])).then((c) => c.keys())
                  .then((r) => later.every((f) => r.some((q) => new URL(q.url).pathname.slice(1) === f))),
                "the later parts to be kept", kLater, p);
    await app.setOffline(true);
    await open(() => p.reload(), p);
    page = p;
    await tapObject("StatsBtn");
    await untilPopup("StatsPanel", "shown");
    await shot("17-offline-stats");
    await tapObject("StatsCloseBtn");
    await untilPopup("StatsPanel", "hidden");
    await app.setOffline(false);
  });

  await t.test("with the network off it loads and plays", async () => {
    await app.setOffline(true);
    await open(() => p.reload(), p);
    page = p;
    assert.equal(await game("scene"), "HomeScene");
    await tapObject("LevelsBtn");
    await untilScene("LevelSelectScene");
    await tapObject("1");
    await untilScene("GameScene");
    await passHelp();
    await tapAt(await game("cablePoint", 3), "cable 3");
    await until(() => glowgrid.text("TimeLbl") !== "6:00", "the clock to start from the tap");
    await shot("17-offline-level-1");
    await app.setOffline(false);
  });

  await t.test("a new build is taken whole, never mixed with the old", async () => {
    const old = (await builds())[0];
    // The changed build: a mark in the page and one in the script, and its service worker anew.
    const html = join(served, "index.html");
    writeFileSync(html, readFileSync(html, "utf8").replace("<title>", '<meta name="changed" content="1"><title>'));
    appendFileSync(join(served, "glowgrid.js"), ";window.ggChanged=1;");
    const build = `glowgrid-${writeServiceWorker(served, join(root, "web", "sw.js"))}`;
    assert.notEqual(build, old);

    // The open app goes on with the build it started with; the new one is fetched beside it.
    await open(() => p.reload(), p);
    assert.deepEqual(await marks(), {page: false, script: false}, "the old build, whole");
    await until((b) => caches.keys().then((k) => k.includes(b)), "the new build to be kept", build, p);
    await p.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r && r.waiting), null,
                            {timeout: 10000, polling: 100});

    // Opened again, the app takes the new build as soon as it has started, whole, and the old copy
    // is gone.
    await p.goto(url);
    await until(() => !!document.querySelector("meta[name=changed]"), "the new build's page", null, p);
    await open(() => p.waitForLoadState(), p);
    assert.deepEqual(await marks(), {page: true, script: true}, "the new build, whole");
    await until((b) => caches.keys().then((k) => k.length === 1 && k[0] === b), "only the new build kept", build, p);
    assert.equal(await game("scene"), "HomeScene");
    await shot("18-new-build");
  });

  // Uploaded file by file, a build has for a while its new page and service worker beside the old
  // script: that is never kept, and once the upload is whole the build is taken, whole.
  await t.test("a half-uploaded build is not kept; the whole one is, once it is there", async () => {
    const before = await builds();
    const script = join(served, "glowgrid.js"), html = join(served, "index.html");
    const oldScript = readFileSync(script);
    writeFileSync(html, readFileSync(html, "utf8").replace("<title>", '<meta name="third" content="1"><title>'));
    writeFileSync(script, Buffer.concat([oldScript, Buffer.from(";window.ggThird=1;")]));
    const build = `glowgrid-${writeServiceWorker(served, join(root, "web", "sw.js"))}`;
    const newScript = readFileSync(script);
    writeFileSync(script, oldScript);  // the new script is not there yet
    // An update check, as every visit makes: the new worker ends "redundant" when it refuses the
    // build, "installed" when it keeps it.
    const tryUpdate = () => p.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      const ended = new Promise((done) => r.addEventListener("updatefound", () => {
        const w = r.installing;
        w.addEventListener("statechange", () => (w.state === "redundant" || w.state === "installed") && done(w.state));
      }, {once: true}));
      await r.update().catch(() => {});
      return Promise.race([ended, new Promise((done) => setTimeout(() => done("no new worker in 10 s"), 10000))]);
    });
    assert.equal(await tryUpdate(), "redundant", "the half-uploaded build is refused");
    assert.deepEqual(await builds(), before, "only the build before it is kept");
    await open(() => p.reload(), p);
    assert.deepEqual(await p.evaluate(() => ({page: !!document.querySelector("meta[name=third]"), script: !!window.ggThird})),
                     {page: false, script: false}, "the page runs the build before it, whole");

    writeFileSync(script, newScript);  // the upload is whole
    assert.equal(await tryUpdate(), "installed", "the whole build is kept");
    // The app closed and opened again: the new build, whole, and the old copy gone.
    await p.close();
    p = await app.newPage();
    watch(p);
    await open(() => p.goto(url), p);
    await until(() => !!document.querySelector("meta[name=third]"), "the new build's page", null, p);
    await open(() => p.waitForLoadState(), p);
    assert.deepEqual(await p.evaluate(() => ({page: !!document.querySelector("meta[name=third]"), script: !!window.ggThird})),
                     {page: true, script: true}, "the new build, whole");
    await until((b) => caches.keys().then((k) => k.length === 1 && k[0] === b), "only the new build kept", build, p);
  });

  await t.test("the app said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

// The page as a screen reader and a keyboard meet it: the accessibility layer over the canvas.
test("the accessibility layer: every screen checked by axe, a level played through it alone", async (t) => {
  const axeScript = join(root, "tests", "web", "node_modules", "axe-core", "axe.min.js");
  const c = await browser.newContext(kPhone);
  t.after(() => c.close());
  page = await c.newPage();
  watch(page);
  problems.length = 0;
  const layer = () => page.locator("main");
  const said = () => page.locator("#said").textContent();
  const press = async (name) => {
    await page.getByRole("button", {name, exact: true}).focus();
    await page.keyboard.press("Enter");
  };
  // axe's rules on the page as it stands: none broken.
  const audit = async (what) => {
    await page.waitForTimeout(150);  // the layer follows the frame after the screen changed
    if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({path: axeScript});
    const {violations} = await page.evaluate(() => axe.run(document));
    assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`), [], `axe on ${what}`);
  };

  await t.test("home, endless panel, settings and level select pass axe; the code field by Tab and typing", async () => {
    await open(() => page.goto(url));
    await audit("the home screen");
    assert.equal(await page.evaluate(() => document.querySelectorAll("main").length), 1, "the game stands in main");
    await press("Endless");
    await untilPopup("EndlessPanel", "shown");
    await audit("the endless panel");
    assert.ok(await page.getByRole("dialog", {name: "Endless puzzles"}).isVisible() !== undefined);
    // Tab from the panel's first button reaches the code field, named by its label.
    for (let i = 0; i < 12; ++i) {
      if (await page.evaluate(() => document.activeElement?.getAttribute("aria-label") === "Puzzle code")) break;
      await page.keyboard.press("Tab");
    }
    assert.equal(await page.evaluate(() => document.activeElement.tagName), "INPUT", "Tab reaches the code field");
    await page.keyboard.type("hard-9");
    await until(() => glowgrid.text("CodeFieldText") === "hard-9_", "the typed code in the game's field");
    await page.keyboard.press("Escape");
    await untilPopup("EndlessPanel", "hidden");
    await press("Settings");
    await untilPopup("SettingsPanel", "shown");
    assert.equal(await page.getByRole("switch", {name: "High contrast"}).getAttribute("aria-checked"), "false");
    await audit("the settings");
    await press("Done");
    await untilPopup("SettingsPanel", "hidden");
    await press("Endless");
    await untilPopup("EndlessPanel", "shown");
    // The field keeps what was typed before; typed over, it opens the new code.
    await page.getByRole("textbox", {name: "Puzzle code"}).focus();
    assert.equal(await page.evaluate(() => document.activeElement.value), "hard-9");
    await page.keyboard.press("Control+A");
    await page.keyboard.type("hard-42");
    await page.keyboard.press("Enter");
    await untilScene("GameScene");
    assert.equal(await game("text", "PuzzleCodeLbl"), "hard-42", "Enter opens the typed code");
    await page.evaluate(() => localStorage.setItem("glowgrid.maxUnlockedLevelNo", "3"));
    await open(() => page.reload());
    await press("Levels");
    await untilScene("LevelSelectScene");
    assert.equal(await page.getByRole("button", {name: "4", exact: true}).getAttribute("aria-disabled"), "true",
                 "a locked level says so");
    await audit("the level select");
  });

  await t.test("level 1 played to its end through the layer alone, each tap said", async () => {
    await press("1");
    await untilScene("GameScene");
    await untilPopup("HelpPopUp", "shown");
    await audit("the help popup");
    await press("Got it");
    await untilPopup("HelpPopUp", "hidden");
    await audit("a level in play");
    await press("Pause");
    await untilPopup("PausePanel", "shown");
    await audit("the pause panel");
    await press("Resume");
    await untilPopup("PausePanel", "hidden");
    // The keys' ring moves onto the board, and the page's focus follows it.
    await page.keyboard.press("ArrowRight");
    await until(() => /^Cable \d+: between /.test(document.activeElement?.textContent || ""), "the focus to follow the ring");
    const told = [];
    for (const no of kLevel1) {
      const before = await said();
      const cable = page.getByRole("button", {name: new RegExp(`^Cable ${no}: between `)});
      await cable.focus();
      await page.keyboard.press("Enter");
      await until((b) => document.getElementById("said").textContent !== b, `the tap on cable ${no} to be said`, before);
      told.push(await said());
    }
    assert.match(told[0], /^Cable 3: 1 strand\. Bulb 1 full\. \d+ of 7 lit\.$/);
    await untilPopup("LevelCompletePopUp", "shown");
    await until(() => /Level complete\.$/.test(document.getElementById("said").textContent), "Level complete to be said");
    assert.match(await said(), /7 of 7 lit\. Level complete\.$/);
    assert.ok(await page.getByRole("dialog", {name: await game("text", "LevelCompletePopUp title")}).count() === 1);
    await audit("the level-complete popup");
  });

  await t.test("a kept board's offer and a clock run out pass axe; the end is said", async () => {
    await leaveLevel2(357);
    await press("Continue at level 2");
    await untilPopup("ResumePopUp", "shown");
    await audit("a kept board's offer");
    await press("Continue");
    await untilPopup("ResumePopUp", "hidden");
    await page.getByRole("button", {name: /^Cable 2: /}).focus();
    await page.keyboard.press("Enter");
    await untilPopup("LevelFailPopUp", "shown");
    await until(() => /Time is up\.$/.test(document.getElementById("said").textContent), "Time is up to be said");
    await audit("the level-failed popup");
  });

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});

test("the device's own settings are the defaults; a stored choice wins", async () => {
  const c = await browser.newContext({...kPhone, reducedMotion: "reduce", contrast: "more"});
  const p = await c.newPage();
  page = p;
  await open(() => p.goto(url), p);
  const checked = () => p.evaluate(() => ["Reduced motion", "High contrast"].map((n) =>
    [...document.querySelectorAll("#a11y [role=switch]")].find((s) => s.textContent === n)?.getAttribute("aria-checked")));
  await tapObject("SettingsBtn");
  await untilPopup("SettingsPanel", "shown");
  await page.waitForTimeout(150);
  assert.deepEqual(await checked(), ["true", "true"], "both switches on, with nothing stored");
  assert.equal(await p.evaluate(() => localStorage.getItem("glowgrid.highContrast")), null, "and nothing stored for them");
  await p.screenshot({path: join(shots, "19-settings-from-the-device.png")});
  await tapObject("ContrastBtn");
  await until(() => localStorage.getItem("glowgrid.highContrast") === "0", "the player's choice to be kept");
  await open(() => p.reload(), p);
  await tapObject("SettingsBtn");
  await untilPopup("SettingsPanel", "shown");
  await page.waitForTimeout(150);
  assert.deepEqual(await checked(), ["true", "false"], "the stored choice wins over the device's");
  await c.close();
  // Forced colours ask for high contrast as well.
  const forced = await browser.newContext({...kPhone, forcedColors: "active"});
  page = await forced.newPage();
  await open(() => page.goto(url));
  await tapObject("SettingsBtn");
  await untilPopup("SettingsPanel", "shown");
  await page.waitForTimeout(150);
  assert.equal(await page.getByRole("switch", {name: "High contrast"}).getAttribute("aria-checked"), "true");
  await forced.close();
});

test("with Show refused taps on, a refused tap is said with the cable in its way", async () => {
  const c = await browser.newContext(kPhone);
  await c.addInitScript(() => {
    if (!localStorage.getItem("glowgrid.isFirstRun"))
      for (const [k, v] of [["isFirstRun", 1], ["maxUnlockedLevelNo", 6], ["refusedCue", 1]]) localStorage.setItem(`glowgrid.${k}`, v);
  });
  page = await c.newPage();
  await open(() => page.goto(url));
  await tapObject("LevelsBtn");
  await untilScene("LevelSelectScene");
  await tapObject("6");
  await untilScene("GameScene");
  // Level 6's cables 10 and 12 cross: with 12 laid, a tap on 10 is refused.
  const tapCable = async (no) => {
    const before = await page.locator("#said").textContent();
    await page.getByRole("button", {name: new RegExp(`^Cable ${no}: `)}).focus();
    await page.keyboard.press("Enter");
    await until((b) => document.getElementById("said").textContent !== b, `the tap on cable ${no} to be said`, before);
    return page.locator("#said").textContent();
  };
  assert.match(await tapCable(12), /^Cable 12: 1 strand\./);
  assert.equal(await tapCable(10), "Cable 10 refused: cable 12 is laid across it.");
  await c.close();
});

test("storage the browser refuses: a notice on the home screen and in the live region, play goes on", async () => {
  const c = await browser.newContext(kPhone);
  await c.addInitScript(() => {
    Object.defineProperty(window, "localStorage", {get() { throw new DOMException("refused", "SecurityError"); }});
  });
  const p = await c.newPage();
  page = p;
  const errors = [];
  p.on("pageerror", (e) => errors.push(e.message));
  await open(() => p.goto(url), p);
  assert.equal(await game("text", "StorageLbl"), "Progress can't be saved in this browser");
  await until(() => document.getElementById("said").textContent.includes("Progress can't be saved in this browser"),
              "the notice in the live region");
  await p.screenshot({path: join(shots, "20-storage-refused.png")});
  await tapObject("PlayBtn");
  await untilScene("GameScene");
  await passHelp();
  for (const no of kLevel1) await tapAt(await game("cablePoint", no), `cable ${no}`);
  await untilPopup("LevelCompletePopUp", "shown");
  assert.ok(!(await p.evaluate(() => document.getElementById("said").textContent)).includes("saved"), "said once");
  assert.deepEqual(errors, []);
  await c.close();
});
