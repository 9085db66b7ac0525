// The game in headless Chromium (software WebGL 2), played as a player would: the page loads, the
// runner is dragged, level 1 is won and NO THANKS pressed, the page is reloaded and must show
// level 2 with the coins kept; then a page whose browser refuses storage must still play. Writes
// the screenshots, the store's bytes and figures (first frame, each frame's main-thread work) to
// OUT for check_browser.py.
//   node browser_test.mjs SITE OUT
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import puppeteer from "puppeteer-core";

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node browser_test.mjs SITE OUT");
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = http.createServer((req, res) => {
  const name = path.basename(new URL(req.url, "http://x").pathname) || "index.html";
  const file = path.join(site, name);
  if (!fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
  res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
  fs.createReadStream(file).pipe(res);
});
await new Promise(r => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "gulliver-chromium-"));
const browser = await puppeteer.launch({
  executablePath: process.env.GV_CHROMIUM || "/usr/bin/chromium", headless: true, userDataDir: profile,
  args: ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--window-size=540,960",
         "--autoplay-policy=no-user-gesture-required"],
});
const figures = {};
const log = [];
const sleep = ms => new Promise(r => setTimeout(r, ms));

// Each frame's main-thread work, as emscripten's loop runs it.
const timing = () => {
  window.gvFrames = [];
  window.Module = window.Module || {};
  Object.defineProperty(window, "Module", {
    configurable: true,
    get() { return this._gvModule; },
    set(m) {
      let t0 = 0;
      m.preMainLoop = () => { t0 = performance.now(); };
      m.postMainLoop = () => { window.gvFrames.push(performance.now() - t0); };
      this._gvModule = m;
    },
  });
};

async function open(page, name) {
  page.on("console", m => log.push(`${name}: ${m.text()}`));
  page.on("pageerror", e => log.push(`${name}: page error: ${e.message}`));
  await page.setViewport({ width: 540, height: 960 });
  await page.evaluateOnNewDocument(timing);
}

// Until the first frame is on the page (the game's own log line), in ms from the navigation.
async function firstFrame(page, name, t0 = Date.now()) {
  for (;;) {
    if (log.some(l => l.startsWith(`${name}: `) && l.includes("First frame on screen"))) return Date.now() - t0;
    if (Date.now() - t0 > 30000) throw new Error(`${name}: no first frame within 30 s`);
    await sleep(20);
  }
}

async function shot(page, file) {
  await page.screenshot({ path: path.join(out, file) });
}

// Whether some pixel of a row's stretch [x0, x1] of a screenshot is near a colour; the page's
// own image decoder reads the picture.
async function seen(page, x0, x1, y, colour, tol = 40) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async (png, x0, x1, y, colour, tol) => {
    const img = new Image();
    img.src = "data:image/png;base64," + png;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width; c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(x0, y, x1 - x0 + 1, 1).data;
    for (let i = 0; i < d.length; i += 4)
      if ([0, 1, 2].every(k => Math.abs(d[i + k] - colour[k]) <= tol)) return true;
    return false;
  }, png, x0, x1, y, colour, tol);
}

async function waitFor(page, what, test, ms) {
  const t0 = Date.now();
  while (Date.now() - t0 < ms) {
    if (await test()) return;
    await sleep(250);
  }
  await shot(page, `timeout-${what}.png`);
  throw new Error(`no ${what} within ${ms / 1000} s`);
}

async function storeBytes(page, file) {
  const bytes = await page.evaluate(() => {
    try { return Array.from(Module.FS.readFile("/data/gulliver/prefs.sqlite")); } catch (e) { return null; }
  });
  if (!bytes) throw new Error("no /data/gulliver/prefs.sqlite in the page");
  fs.writeFileSync(path.join(out, file), Buffer.from(bytes));
}

let failed = null;
try {
  const page = await browser.newPage();
  await open(page, "first");
  const t0 = Date.now();
  await page.goto(url);
  figures.firstFrameMs = await firstFrame(page, "first", t0);
  await sleep(1500);
  await shot(page, "home.png");

  // The run: a drag to the right from the middle of the screen grows the runner.
  await page.mouse.move(200, 600);
  await page.mouse.down();
  for (let i = 1; i <= 20; ++i) { await page.mouse.move(200 + i * 6, 600); await sleep(16); }
  await page.mouse.up();
  await sleep(3000);
  await shot(page, "run.png");

  // The win panel: COMPLETE! in yellow, then NO THANKS under the dial.
  await waitFor(page, "win panel", () => seen(page, 185, 205, 155, [255, 214, 76]), 90000);
  await waitFor(page, "NO THANKS", () => seen(page, 295, 335, 840, [77, 219, 255]), 20000);
  await shot(page, "win.png");
  await page.mouse.click(230, 840);
  await sleep(4000);
  await shot(page, "level2.png");
  await storeBytes(page, "before-reload.sqlite");

  figures.frames = await page.evaluate(() => window.gvFrames.slice());

  log.length = 0;  // the reload's own first frame
  const t1 = Date.now();
  await page.reload();
  figures.reloadFirstFrameMs = await firstFrame(page, "first", t1);
  await sleep(2000);
  await shot(page, "reloaded.png");
  await storeBytes(page, "after-reload.sqlite");
  await page.close();

  // A browser that refuses its storage: the game plays and says once that nothing is kept.
  const refused = await browser.newPage();
  await open(refused, "refused");
  await refused.evaluateOnNewDocument(() => { Object.defineProperty(window, "indexedDB", { get() { return undefined; } }); });
  await refused.goto(url);
  await firstFrame(refused, "refused");
  await sleep(1500);
  figures.refusedNote = await refused.evaluate(() => {
    const n = document.getElementById("note");
    return n && n.style.display !== "none" ? n.textContent : "";
  });
  await shot(refused, "refused.png");
  await refused.close();
} catch (e) {
  failed = e;
}
fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 1));
fs.writeFileSync(path.join(out, "console.log"), log.join("\n") + "\n");
await browser.close();
server.close();
fs.rmSync(profile, { recursive: true, force: true });
if (failed) {
  console.error(`browser test: ${failed.message} (the page's console is in ${out}/console.log)`);
  process.exit(1);
}
