// The web game in Debian's Chromium as a phone runs it: landscape at three pixels a point, fingers
// only. It opens the page, taps Play, lays level 1's cables where they show on the screen, sees the
// level-complete popup, taps on to level 2, reloads (with a damaged value in the store) and finds
// level 2 open on the level-select screen and level 1's best time, then turns the phone upright. On
// level 2 it takes a tap back and lays it again, reloads in the middle of the level and continues
// the board it left; a second tab plays level 1 without rolling back what the first one stored.
// Then it opens today's puzzle from the endless panel and solves it by touch, and types and pastes
// codes. With a keyboard it pauses, turns high contrast on in the settings and solves level 1 by
// keys. A screenshot of each step goes to build-web/screenshots/.
//   ./scripts/web && (cd tests/web && npm ci && node --test game.test.mjs)

import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {existsSync, mkdirSync, readdirSync, readFileSync, statSync} from "node:fs";
import {dirname, join} from "node:path";
import {after, before, test} from "node:test";
import {fileURLToPath} from "node:url";
import {gzipSync} from "node:zlib";

import {chromium} from "playwright-core";

import {serve} from "../../web/serve.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const dist = join(root, "web", "dist");
const cli = join(root, "build", "app", "cli", "glowgrid-cli");  // the desktop build, made before this test
const shots = join(root, "build-web", "screenshots");
const kBudget = 100 * 1024;  // what a phone fetches, compressed as it is sent
const kLevel1 = [3, 4, 5, 6, 6, 2, 7, 7, 1];
const kPhone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const kUpright = {width: 390, height: 844};
// Level 4's solution, as glowgrid-cli solve 4 gives it: a level played upright.
const kLevel4 = [2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 9, 11, 11, 12, 13];

let server, browser, context, page;
const problems = [];  // console errors and uncaught exceptions, which a page must not have
const lines = [];     // everything the page said

function chromiumPath() {
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim() || "/usr/bin/chromium";
  } catch {
    return "/usr/bin/chromium";
  }
}

// The game's own view of the page: window.glowgrid, from the page's script.
const game = (fn, arg) => page.evaluate(([f, a]) => window.glowgrid[f](a), [fn, arg]);
const until = (fn, what, arg = null) =>
  page.waitForFunction(fn, arg, {timeout: 10000, polling: 50}).catch(() => {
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

// The named piece's tap point lies on the screen as it stands now.
async function onScreen(name) {
  const p = await game("pointOf", name), s = await shape();
  assert.ok(p && p.x > 0 && p.x < s.w && p.y > 0 && p.y < s.h, `${name} is on the ${s.w}x${s.h} screen`);
  return p;
}

const untilScene = (name) => until((n) => window.glowgrid && glowgrid.scene() === n, `scene ${name}`, name);
const untilPopup = (name, state) =>
  until(([n, s]) => glowgrid.popup(n) === s, `${name} ${state}`, [name, state]);

// Opens the page and waits, without touching it, for its first frames; returns their times.
async function open(load) {
  await load();
  await page.waitForTimeout(800);  // nothing of the test's runs in the page while it starts
  await until(() => window.glowgrid && glowgrid.wholeFrameMs() > 0, "a whole first frame");
  return page.evaluate(() => ({first: glowgrid.firstFrameMs(), whole: glowgrid.wholeFrameMs()}));
}

before(async () => {
  assert.ok(existsSync(join(dist, "index.html")), "web/dist is built (./scripts/web)");
  mkdirSync(shots, {recursive: true});
  server = await serve(dist, "127.0.0.1", 0);
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({executablePath: chromiumPath(), args});
  context = await browser.newContext(kPhone);
  page = await context.newPage();
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
});

after(async () => {
  await browser?.close();
  server?.close();
});

test("a phone fetches at most 100 KB", () => {
  let sent = 0;
  const rows = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const file = join(dir, name);
      if (statSync(file).isDirectory()) {
        walk(file);
        continue;
      }
      const raw = readFileSync(file);
      // woff2 is compressed already and is sent as it is; everything else gzipped.
      const size = name.endsWith(".woff2") ? raw.length : gzipSync(raw, {level: 9}).length;
      rows.push(`${file.slice(dist.length + 1)} ${size}`);
      sent += size;
    }
  };
  walk(dist);
  console.log(`payload: ${sent} bytes (${(sent / 1024).toFixed(1)} KB) in ${rows.length} files`);
  assert.ok(sent <= kBudget, `payload ${sent} bytes is over ${kBudget}:\n${rows.join("\n")}`);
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
    assert.deepEqual(canvas, {w: 844 * 3, h: 390 * 3, touch: "none"}, "the canvas has the screen's pixels");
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
    assert.equal(lines.filter((l) => l === "the saved value of TopScore is damaged; it is ignored").length, 1);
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
      await tapObject("PlayBtn");
      await untilScene("GameScene");
      await untilPopup("HelpPopUp", "shown");
      await tapObject("HelpOkBtn");
      await untilPopup("HelpPopUp", "hidden");
      for (const no of kLevel1) await tapAt(await game("cablePoint", no), `cable ${no}`);
      await untilPopup("LevelCompletePopUp", "shown");
      await tapObject("NextBtn");
      await until(() => glowgrid.text("levelNoLbl") === "Level : 2", "level 2");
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
    await shot("10-endless-panel");
    await tapObject("TodayBtn");
    await untilScene("GameScene");
    const code = await page.evaluate(() => {
      const d = new Date(), two = (n) => String(n).padStart(2, "0");
      return `daily-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
    });
    assert.equal(await game("text", "levelNoLbl"), code, "the panel shows today's code");
    // The desktop tool solves the same code: the same board on both.
    const taps = execFileSync(cli, ["solve", code], {encoding: "utf8"}).trim().split(",").map(Number);
    await page.waitForTimeout(400);
    for (const no of taps) await tapAt(await game("cablePoint", no), `cable ${no}`);
    await untilPopup("LevelCompletePopUp", "shown");
    assert.equal(await game("text", "NextBtn label"), "Next puzzle");
    await shot("11-todays-puzzle-solved");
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
    await shot("12-code-pasted");
    await tapObject("CodeGoBtn");
    await untilScene("GameScene");
    assert.equal(await game("text", "levelNoLbl"), "hard-42");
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
    await key("ArrowDown", 4);  // Music, Effects, Relaxed, Motion, Contrast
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

  await t.test("the page said nothing wrong", () => {
    assert.deepEqual(problems, []);
  });
});
