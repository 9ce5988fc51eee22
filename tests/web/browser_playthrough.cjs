// Plays the browser build in headless Chromium on a phone's viewport (360 x 640 CSS pixels at 3 device
// pixels each, real touch events, none of the flags that lift the autoplay rules or background
// throttling) and checks what a phone's player meets: compressed files, the manifest and its icons, a
// sharp canvas that follows a resize, sound from the splash's "Tap to play", the browser's own back
// (chrome.tabs.goBack from a small extension, tests/web/back-extension: the path of the browser's back
// button, which skips entries a page added without a tap, unlike history.back()) many times in a row
// without leaving the page, sound off while hidden or held sideways, the end screen after the game's
// exit, an offline reload; then a play-through by touch against the desktop program (the trace read from
// the console, canvas pictures of the same moments), progress across a reload and a closed browser, the
// day counter on a new day, damaged stored progress, one bonus across two tabs, ?script, start-up and
// frame figures, download sizes.
//
//   node browser_playthrough.cjs --page build-web --program build/host/fairyday --pack build/assets
//        --scripts tests --modules <node_modules> --out <folder> [--chromium /usr/bin/chromium]
//
// Exit status 0 when every check passed; each failed check is printed as FAIL.

'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const zlib = require('zlib');
const { spawnSync } = require('child_process');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['page', 'program', 'pack', 'scripts', 'modules', 'out'])
  if (!args[need]) throw new Error(`--${need} is missing`);
  else args[need] = path.resolve(args[need]);
const chromiumPath = args.chromium || '/usr/bin/chromium';
const { chromium } = require(path.join(args.modules, 'playwright-core'));

const kCanvas = { width: 640, height: 1096 };
// The phone: its page in CSS pixels and device pixels per CSS pixel.
const kPhone = { width: 360, height: 640, ratio: 3 };
const kScreen = { width: kPhone.width * kPhone.ratio, height: kPhone.height * kPhone.ratio };
const kFrameMs = 16; // one frame of the page's driven clock (the browser's frame callbacks are 16 ms apart)
// Pixel comparison: a channel counts as different beyond this, and how much may differ.
const kChannelSlack = 48;
const kMaxMeanDifference = 4.0;
const kMaxDifferentShare = 0.03;

let failures = 0;
function check(ok, what, detail) {
  if (ok) {
    console.log(`ok   ${what}`);
  } else {
    failures++;
    console.log(`FAIL ${what}${detail ? `\n     ${detail}` : ''}`);
  }
}
function same(a, b) {
  return JSON.stringify(a) === JSON.stringify(b);
}

// --- the page, served on 127.0.0.1 -------------------------------------------------------------
// The page's own server (tools/web/serve.py) is what the test serves through: compressed copies and
// all, as a phone gets them.
function servePage(dir, scripts) {
  const { spawn } = require('child_process');
  const child = spawn('python3', [path.join(__dirname, '..', '..', 'tools', 'web', 'serve.py'), '--dir', dir,
    '--port', '0', '--scripts', scripts], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, base: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`serve.py ended (${code}) before it served`)));
  });
}
function serve(root, extra) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = null;
    for (const [prefix, dir] of Object.entries(extra))
      if (url.pathname.startsWith(prefix)) file = path.join(dir, url.pathname.slice(prefix.length));
    if (!file) file = path.join(root, url.pathname);
    const base = file.startsWith(root) || Object.values(extra).some((d) => file.startsWith(d));
    if (!base || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- PNG: just what SDL's and Chromium's encoders write (8-bit RGB or RGBA, not interlaced) -----------
function readPng(file) {
  const data = fs.readFileSync(file);
  let pos = 8;
  let width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < data.length) {
    const length = data.readUInt32BE(pos);
    const kind = data.toString('latin1', pos + 4, pos + 8);
    const body = data.subarray(pos + 8, pos + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error(`${file}: only 8-bit RGB/RGBA PNGs are read`);
      type = body[9];
    } else if (kind === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const bpp = type === 6 ? 4 : 3;
  const stride = width * bpp;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      out[o] = line[x * bpp];
      out[o + 1] = line[x * bpp + 1];
      out[o + 2] = line[x * bpp + 2];
      out[o + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixels: out };
}

// Mean absolute difference per colour channel (0-255) and the share of pixels with a channel off by
// more than kChannelSlack.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { mean: Infinity, share: 1, size: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  let total = 0, different = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.pixels[i + c] - b.pixels[i + c]);
      total += d;
      worst = Math.max(worst, d);
    }
    if (worst > kChannelSlack) different++;
  }
  const count = a.pixels.length / 4;
  return { mean: total / (count * 3), share: different / count };
}

// --- scripts and traces -------------------------------------------------------------------------
function readScript(file) {
  const steps = [];
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length < 3 || words[0] !== 'at') continue;
    steps.push({ at: Number(words[1]), verb: words[2], rest: words.slice(3) });
  }
  return steps;
}

function readTrace(lines) {
  return lines.filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// What the comparison looks at: every event but touches (their points pass through the browser's
// finger coordinates), with times.
function observable(trace) {
  return trace.filter((e) => e.ev !== 'touch').map((e) => JSON.stringify(e));
}
function scenesOf(trace) {
  return trace.filter((e) => e.ev === 'scene').map((e) => `${e.op} ${e.scene}`);
}
function storesOf(trace) {
  return trace.filter((e) => e.ev === 'store').map((e) => `${e.key}=${e.value}`);
}
function soundsOf(trace) {
  return trace.filter((e) => e.ev === 'sound').map((e) => e.file);
}

function runDesktop(script, dir, extra) {
  fs.mkdirSync(dir, { recursive: true });
  const result = spawnSync(
    args.program,
    ['--headless', '--script', script, '--trace', path.join(dir, 'trace.jsonl'), '--store',
     path.join(dir, 'progress.db'), ...extra],
    { cwd: dir, env: { ...process.env, FAIRYDAY_ASSETS: args.pack }, encoding: 'utf8' });
  if (result.status !== 0)
    throw new Error(`desktop run of ${script} failed (${result.status}): ${result.error || result.stderr}`);
  return readTrace(fs.readFileSync(path.join(dir, 'trace.jsonl'), 'utf8').split('\n'));
}

// The frame in which a script step at `at` is played: the session clock is the sum of 1/60 s steps and
// a step is due once the clock reaches it, exactly as the desktop's headless loop adds them.
function frameOf(at) {
  let clock = 0, frames = 0;
  while (at > clock + 1e-7) {
    clock += 1 / 60;
    frames++;
  }
  return frames;
}

// --- the browser ------------------------------------------------------------------------------------
// No flag that lifts the autoplay rules; Playwright's own flags against background throttling are
// left out too.
// The extension that presses the browser's own back.
const kBackExtension = path.join(__dirname, 'back-extension');
const kChromiumArgs = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  `--load-extension=${kBackExtension}`, `--disable-extensions-except=${kBackExtension}`];
const kThrottlingFlags = ['--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows',
  '--disable-renderer-backgrounding', '--disable-extensions'];

async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: kChromiumArgs, ignoreDefaultArgs: kThrottlingFlags,
    viewport: { width: kPhone.width, height: kPhone.height }, deviceScaleFactor: kPhone.ratio,
    hasTouch: true, isMobile: true,
  });
}

// The browser's own back on the page's tab, as its back button goes (chrome.tabs.goBack).
async function browserBack(page) {
  const context = page.context();
  let [worker] = context.serviceWorkers().filter((w) => w.url().startsWith('chrome-extension://'));
  if (!worker) worker = await context.waitForEvent('serviceworker', { timeout: 10000 });
  await worker.evaluate(async (url) => {
    const tabs = await chrome.tabs.query({});
    const tab = tabs.find((t) => t.url === url) || tabs.find((t) => t.active);
    await chrome.tabs.goBack(tab.id);
  }, page.url());
}

// The splash's "Tap to play", tapped once it shows: the page's first user activation.
async function tapToPlay(page, seconds = 60) {
  await waitFor('"Tap to play"', () => look(page, () => !document.getElementById('play').hidden), seconds);
  const box = await page.locator('#play').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// A canvas point (origin bottom-left) as a point on the phone's page.
function onPage(x, y) {
  return { x: x * kPhone.width / kCanvas.width, y: (kCanvas.height - y) * kPhone.height / kCanvas.height };
}
async function tapCanvas(page, x, y) {
  const p = onPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// A page whose console lines are kept; trace lines are `log` messages holding one JSON object each.
function watch(page) {
  const seen = { logs: [], errors: [], others: [] };
  page.on('console', (m) => {
    if (m.type() === 'log') seen.logs.push(m.text());
    else if (m.type() === 'error') seen.errors.push(m.text());
    else seen.others.push(`${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => seen.errors.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => {
    // The browser drops its own fetch of an icon when the page goes away under it (a reload).
    if (/\/(favicon|apple-touch-icon|icon-)[^/]*\.png/.test(r.url()) && r.failure() && r.failure().errorText === 'net::ERR_ABORTED') return;
    seen.errors.push(`request failed: ${r.url()} (${r.failure() && r.failure().errorText})`);
  });
  return seen;
}

async function waitFor(what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    // A page on its way to a new document cannot answer yet: asked again.
    if (await Promise.resolve().then(test).catch(() => false)) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}`);
}

// Runs the page's driven clock until exactly `frames` frames have run.
async function runTo(page, frames) {
  for (;;) {
    const now = await page.evaluate(() => Module.fairydayFrames || 0);
    if (now === frames) return;
    if (now > frames) throw new Error(`frame ${now} already passed ${frames}`);
    await page.clock.runFor(kFrameMs * (frames - now));
  }
}

async function canvasShot(page, file) {
  await page.screenshot({ path: file });
}

// A look at the page that is no user's act. Playwright's page.evaluate runs as a user gesture, and that
// gives the page the same user activation a tap gives: from then on the browser lets its sound start.
// Until the first tap the test looks only this way, so the tap is the page's first activation.
const kLookSessions = new WeakMap();
async function look(page, fn, arg) {
  if (!kLookSessions.has(page)) kLookSessions.set(page, await page.context().newCDPSession(page));
  const { result, exceptionDetails } = await kLookSessions.get(page).send('Runtime.evaluate', {
    expression: `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`, userGesture: false, awaitPromise: true,
    returnByValue: true });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  return result.value;
}

function audioStates(page) {
  return look(page, () => Module.fairydayAudioContexts.map((c) => c.state).join(','));
}

// Headless Chromium keeps every page visible, so hiding is played to the page the way a browser tells
// it: the document's visibility changes and its visibilitychange event fires (the page's sound and
// SDL's window events both follow that event).
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function back(page, how) {
  if (how === 'browser') {
    const before = await look(page, () => Module.fairydayBrowserBacks || 0);
    await browserBack(page);
    await waitFor('the page to take the back', async () => (await look(page, () => Module.fairydayBrowserBacks || 0)) > before, 10);
  } else {
    await page.keyboard.press('Escape');
  }
}

async function loadDriven(page, base, query, day) {
  await page.clock.install({ time: day });
  await page.clock.pauseAt(day.getTime() + 1000);
  await page.goto(`${base}/fairyday.html?${query}`);
  await startedDriven(page);
}

// The game started on the driven clock: "Tap to play" tapped, its first frame drawn, then the rest of
// the pack in, so no screen of the play-through waits for it (a wait would hold frames the desktop does
// not hold).
async function startedDriven(page) {
  await waitFor('the game to start', async () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
  await tapToPlay(page);
  await runTo(page, 1);
  await waitFor('the rest of the pack', () => page.evaluate(() => Module.fairydayPackComplete === true));
}

function storedProgress(page) {
  return page.evaluate(() => {
    const out = {};
    for (const line of (localStorage.getItem('fairyday.progress') || '').split('\n').filter(Boolean)) {
      const space = line.indexOf(' ');
      out[line.slice(space + 1)] = Number(line.slice(0, space));
    }
    return out;
  });
}

function dayNumber(date) {
  return date.getFullYear() * 10000 + (date.getMonth() + 1) * 100 + date.getDate();
}

async function main() {
  const out = args.out;
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });
  const webScript = path.join(args.scripts, 'web', 'web_playthrough.txt');
  const steps = readScript(webScript);

  // The desktop's own runs: the same script at the canvas size with stand-in cards as in a window, and
  // the desktop play-through the browser must agree with.
  const desktopDir = path.join(out, 'desktop');
  const desktop = runDesktop(webScript, desktopDir, ['--ads', 'sim', '--window', `${kScreen.width}x${kScreen.height}`]);
  const front = runDesktop(path.join(args.scripts, 'scripts', 'front_playthrough.txt'), path.join(out, 'front'), []);

  const { child: server, base } = await servePage(path.resolve(args.page), path.join(args.scripts, 'web'));
  const profile = fs.mkdtempSync(path.join(out, 'profile-'));
  const day = new Date(2026, 2, 10, 10, 0, 0);
  try {
    // 1. Real time, as a phone's player meets the page.
    {
      const context = await openBrowser(fs.mkdtempSync(path.join(out, 'profile-real-')));
      const page = context.pages()[0];
      const seen = watch(page);
      const encodings = {};
      page.on('response', (r) => {
        const name = new URL(r.url()).pathname.slice(1);
        if (/^fairyday.*\.(js|wasm|data)$/.test(name)) encodings[name] = r.headers()['content-encoding'] || 'none';
      });
      await page.goto(`${base}/fairyday.html?trace&store=fresh&seed=7`);
      await waitFor('"Tap to play"', () => look(page, () => !document.getElementById('play').hidden));
      // Through the protocol: Playwright's own screenshot would give the page a user activation.
      const splashShot = await (await page.context().newCDPSession(page)).send('Page.captureScreenshot', { format: 'png' });
      fs.writeFileSync(path.join(out, 'page-splash.png'), Buffer.from(splashShot.data, 'base64'));
      const untouched = await look(page, () => ({ activated: navigator.userActivation.hasBeenActive,
        sound: Module.fairydayAudioContexts.map((c) => c.state).join(','),
        scenes: Module.fairydayFrames || 0 }));
      check(!untouched.activated && untouched.sound === 'suspended' && untouched.scenes === 0,
        'before any tap the game waits behind "Tap to play" and the browser keeps the sound off (no autoplay flag)',
        JSON.stringify(untouched));
      await tapToPlay(page);
      await waitFor('the first frame', () => look(page, () => performance.getEntriesByName('fairyday-first-frame').length > 0));
      const firstFrame = await look(page, () => performance.getEntriesByName('fairyday-first-frame')[0].startTime);
      await waitFor('the sound to run', async () => (await audioStates(page)) === 'running', 5).catch(() => {});
      check(await audioStates(page) === 'running', '"Tap to play" starts the sound', await audioStates(page));
      await waitFor('the rest of the pack', () => look(page, () => Module.fairydayPackComplete === true));
      await look(page, () => { window.samePage = true; });
      check(['fairyday.js', 'fairyday.wasm', 'fairyday-home.data', 'fairyday-front.data', 'fairyday-rest.data'].every((f) => ['br', 'gzip'].includes(encodings[f])),
        'the script, the wasm and every part of the pack arrive compressed', JSON.stringify(encodings));
      check(await look(page, () => document.getElementById('splash').hidden), 'the splash gave way to the game\'s first frame');

      const manifest = await look(page, async () => {
        const link = document.querySelector('link[rel=manifest]');
        const m = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of m.icons) {
          const blob = await (await fetch(new URL(icon.src, link.href))).blob();
          const picture = await createImageBitmap(blob);
          icons.push({ sizes: icon.sizes, purpose: icon.purpose, drawn: `${picture.width}x${picture.height}` });
        }
        const others = [];
        for (const rel of ['apple-touch-icon', 'icon']) {
          const r = await fetch(document.querySelector(`link[rel="${rel}"]`).href);
          others.push(r.ok && r.headers.get('content-type') === 'image/png');
        }
        return { m, icons, others };
      });
      const { m } = manifest;
      check(m.name && m.short_name && m.display === 'fullscreen' && m.orientation === 'portrait' && m.theme_color &&
            m.background_color && m.start_url &&
            manifest.icons.every((i) => i.sizes === i.drawn) &&
            ['192x192', '512x512'].every((s) => manifest.icons.some((i) => i.sizes === s && i.purpose !== 'maskable')) &&
            manifest.icons.some((i) => i.purpose === 'maskable') && manifest.others.every(Boolean),
        'the manifest asks for fullscreen portrait with 192, 512 and maskable icons, and every icon loads',
        JSON.stringify(manifest));

      const backing = () => look(page, () => [Module.canvas.width, Module.canvas.height]);
      let size = await backing();
      check(size[0] >= kScreen.width && size[1] >= kScreen.height, 'the canvas has a pixel for each of the screen\'s',
        `${size} for ${kPhone.width}x${kPhone.height} at ${kPhone.ratio}`);

      // The browser's own back, many times in a row: the page stays, and the game takes each as its back
      // key (the exit popup opens and closes; the game takes one back key a second).
      const kBacks = 6;
      for (let i = 0; i < kBacks; i++) {
        await back(page, 'browser');
        await page.waitForTimeout(1200);
      }
      check(await look(page, () => window.samePage === true), `the browser's own back ${kBacks} times in a row stays in the page`,
        page.url());
      const clicks = soundsOf(readTrace(seen.logs)).filter((s) => s === 'm_click.mp3').length;
      check(clicks === kBacks, 'every back reached the game as its back key (the exit popup opened and closed)',
        `${clicks} click sounds`);
      // Quicker than the game takes them: the page still stays.
      for (let i = 0; i < 3; i++) await browserBack(page);
      await page.waitForTimeout(1500);
      check(await look(page, () => window.samePage === true), 'three quick backs in a row stay in the page', page.url());
      if (soundsOf(readTrace(seen.logs)).filter((s) => s === 'm_click.mp3').length % 2 === 1) {
        await page.keyboard.press('Escape');  // the exit popup closed again
        await page.waitForTimeout(1200);
      }

      await setHidden(page, true);
      await waitFor('the sound to stop', async () => (await audioStates(page)) === 'suspended', 5).catch(() => {});
      check(await audioStates(page) === 'suspended', 'a hidden page suspends its sound', await audioStates(page));
      await setHidden(page, false);
      await waitFor('the sound to run', async () => (await audioStates(page)) === 'running', 5).catch(() => {});
      check(await audioStates(page) === 'running', 'the sound runs again when the page is back', await audioStates(page));

      // Sideways: the turn-the-phone picture over the held game; upright again, sharp at the new size.
      await page.setViewportSize({ width: kPhone.height, height: kPhone.width });
      await waitFor('the sound to stop', async () => (await audioStates(page)) === 'suspended', 5).catch(() => {});
      const sideways = await page.evaluate(() => ({
        overlay: getComputedStyle(document.getElementById('turn')).display !== 'none', held: Module.fairydayHeld }));
      check(sideways.overlay && sideways.held && (await audioStates(page)) === 'suspended',
        'sideways the page asks for the phone upright and holds the game, silent', JSON.stringify(sideways));
      await page.setViewportSize({ width: kPhone.width, height: kPhone.height });
      await waitFor('the sound to run', async () => (await audioStates(page)) === 'running', 5).catch(() => {});
      await page.waitForTimeout(200);
      size = await backing();
      check(!(await page.evaluate(() => Module.fairydayHeld)) && (await audioStates(page)) === 'running' &&
            size[0] >= kScreen.width && size[1] >= kScreen.height,
        'upright again the game plays on, sharp at the page\'s size', `${size}, ${await audioStates(page)}`);

      // The game's own exit: the end screen, silent, and its button starts the game again.
      await back(page, 'key');
      const ended = () => page.evaluate(() => !document.getElementById('end').hidden);
      // "yes" on the exit popup, once it has grown in (again if the first tap came too early).
      for (let i = 0; i < 5 && !(await ended()); i++) {
        await page.waitForTimeout(1200);
        await tapCanvas(page, 260, 613);
        await waitFor('the end screen', ended, 3).catch(() => {});
      }
      await waitFor('the end screen', ended, 20);
      const exit = readTrace(seen.logs).filter((e) => e.ev === 'exit');
      check(exit.length === 1 && exit[0].status === 0 && (await audioStates(page)) !== 'running',
        'after "yes" the end screen shows, the run ended with status 0 and the sound is off', JSON.stringify(exit));
      seen.logs.length = 0;
      await page.locator('#again').tap();
      await tapToPlay(page);
      await waitFor('the first frame again', () => page.evaluate(() => typeof Module != 'undefined' &&
        performance.getEntriesByName('fairyday-first-frame').length > 0));
      check(same(scenesOf(readTrace(seen.logs)), ['run Scene_Home']), '"Play again" starts the game at Home',
        JSON.stringify(scenesOf(readTrace(seen.logs))));

      // Offline: the service worker kept this build; a reload without a network reaches Home.
      await waitFor('the service worker', () => page.evaluate(() => Module.fairydayOffline === true), 60);
      await context.setOffline(true);
      seen.logs.length = 0;
      await page.reload();
      await tapToPlay(page, 30);
      await waitFor('the first frame offline', () => page.evaluate(() => typeof Module != 'undefined' &&
        performance.getEntriesByName('fairyday-first-frame').length > 0), 30);
      await waitFor('the rest of the pack offline', () => page.evaluate(() => Module.fairydayPackComplete === true), 30);
      check(same(scenesOf(readTrace(seen.logs)), ['run Scene_Home']), 'offline, a reload reaches Home with the whole pack',
        JSON.stringify(scenesOf(readTrace(seen.logs))));
      await context.setOffline(false);
      check(seen.errors.length === 0, 'no errors on the console', seen.errors.join('\n'));

      // The frame cost on Home, then a script from the same site.
      await page.waitForTimeout(1500);
      const frames = await page.evaluate(async () => {
        const times = Module.fairydayFrameTimes.slice(-120);
        const start = performance.now(), before = Module.fairydayFrames;
        await new Promise((r) => setTimeout(r, 1000));
        return { times, perSecond: (Module.fairydayFrames - before) * 1000 / (performance.now() - start) };
      });
      const sorted = [...frames.times].sort((a, b) => a - b);
      const median = sorted[Math.floor(sorted.length / 2)], p95 = sorted[Math.floor(sorted.length * 0.95)];
      console.log(`figure: time to first frame ${firstFrame.toFixed(0)} ms after navigation (local, unthrottled)`);
      console.log(`figure: frame time on Home at ${size[0]}x${size[1]} (work in the frame callback, last ${sorted.length} frames): ` +
                  `median ${median.toFixed(2)} ms, 95th percentile ${p95.toFixed(2)} ms, ` +
                  `max ${sorted[sorted.length - 1].toFixed(2)} ms; ${frames.perSecond.toFixed(1)} frames/s`);

      const scripted = await context.newPage();
      const scriptedSeen = watch(scripted);
      await scripted.goto(`${base}/fairyday.html?trace&store=fresh&seed=7&script=/scripts/real_time_script.txt`);
      await tapToPlay(scripted, 30);
      await waitFor('the script to end the run', () => readTrace(scriptedSeen.logs).some((e) => e.ev === 'exit'), 30);
      const trace = readTrace(scriptedSeen.logs);
      check(same(scenesOf(trace), ['run Scene_Home', 'replace Scene_DailyBonus']),
        '?script=URL plays a script from the same site in real time', JSON.stringify(scenesOf(trace)));
      check(trace[trace.length - 1].status === 0, 'the script\'s quit ends the run with status 0', JSON.stringify(trace.slice(-1)));
      check(scriptedSeen.logs.every((l) => { try { return typeof JSON.parse(l) === 'object'; } catch (e) { return false; } }),
        'every console.log line is one JSON object', scriptedSeen.logs.find((l) => !l.startsWith('{')));

      const refused = await context.newPage();
      const refusedSeen = watch(refused);
      await refused.goto(`${base}/fairyday.html?trace&script=http://example.invalid/s.txt`);
      await waitFor('the refusal', async () => refusedSeen.errors.length > 0, 20);
      check(refusedSeen.errors.some((e) => e.includes('not on this site')) && refusedSeen.logs.length === 0,
        'a script from another site is refused before anything runs', refusedSeen.errors.join('\n'));
      await context.close();
    }

    // 2. Driven clock: the play-through by touch, frame by frame as the desktop plays it.
    let context = await openBrowser(profile);
    let page = context.pages()[0];
    let seen = watch(page);
    // A new profile: the page starts from empty progress without being told, and a reload keeps the query.
    await loadDriven(page, base, 'trace&seed=1&fixedstep', day);
    const shots = [];
    let backs = 0;
    for (const step of steps) {
      await runTo(page, frameOf(step.at));
      if (step.verb === 'tap') {
        await tapCanvas(page, Number(step.rest[0]), Number(step.rest[1]));
      } else if (step.verb === 'back') {
        await back(page, backs++ === 0 ? 'browser' : 'key');
      } else if (step.verb === 'shot') {
        const file = path.join(out, `web_${step.rest[0]}`);
        await canvasShot(page, file);
        shots.push({ name: step.rest[0], file });
      } else if (step.verb === 'quit') {
        break;
      }
    }
    const trace = readTrace(seen.logs);
    const want = observable(desktop).filter((l) => !l.includes('"ev":"exit"'));
    const got = observable(trace);
    const firstOff = want.findIndex((l, i) => l !== got[i]);
    check(firstOff < 0 && got.length === want.length,
      `the browser's trace equals the desktop's, event for event and time for time (${want.length} events)`,
      firstOff < 0 ? `${got.length} events against ${want.length}` : `event ${firstOff}: browser ${got[firstOff]}, desktop ${want[firstOff]}`);

    // Against the desktop play-through: the same scenes, store values and sounds up to the return Home.
    const home = (t) => t.findIndex((e) => e.ev === 'scene' && e.op === 'replace' && e.scene === 'Scene_Home');
    const frontPart = front.slice(0, home(front) + 1), webPart = trace.slice(0, home(trace) + 1);
    check(same(scenesOf(webPart), scenesOf(frontPart)), 'scene order as in the desktop play-through',
      `${JSON.stringify(scenesOf(webPart))} against ${JSON.stringify(scenesOf(frontPart))}`);
    check(same(storesOf(webPart), storesOf(frontPart)), 'store values as in the desktop play-through',
      `${JSON.stringify(storesOf(webPart))} against ${JSON.stringify(storesOf(frontPart))}`);
    check(same(soundsOf(webPart), soundsOf(frontPart)), 'sounds as in the desktop play-through',
      `${JSON.stringify(soundsOf(webPart))} against ${JSON.stringify(soundsOf(frontPart))}`);
    check(same(scenesOf(webPart), ['run Scene_Home', 'replace Scene_DailyBonus', 'replace Scene_Selection',
      'replace Scene_Loading', 'replace Scene_Collect_Things', 'replace Scene_Home']),
      'Home, bonus, selection, loading, level 1, Home');

    for (const shot of shots) {
      const d = compare(readPng(shot.file), readPng(path.join(desktopDir, shot.name)));
      const line = `${shot.name}: mean difference ${d.mean.toFixed(2)} of 255 per channel, ` +
                   `${(d.share * 100).toFixed(2)} % of pixels off by more than ${kChannelSlack}${d.size ? ` (${d.size})` : ''}`;
      console.log(`figure: ${line}`);
      check(d.mean <= kMaxMeanDifference && d.share <= kMaxDifferentShare, `canvas picture like the desktop's: ${shot.name}`, line);
    }

    let progress = await storedProgress(page);
    check(progress.coin === 100 && progress.ARRVAL === 1 && progress.DBCOUNT === 0 && progress.level === 0 &&
          progress['host.lastLaunchDay'] === dayNumber(day),
      'the claim and the level are in the page\'s storage', JSON.stringify(progress));

    // 3. A reload opens the age pad, not the bonus.
    seen.logs.length = 0;
    await page.reload();
    await startedDriven(page);
    await runTo(page, frameOf(3.5));
    await tapCanvas(page, 420, 548);
    await runTo(page, frameOf(5.0));
    check(same(scenesOf(readTrace(seen.logs)), ['run Scene_Home', 'replace Scene_Age']),
      'after a reload the claimed bonus is not offered again: play opens the age pad',
      JSON.stringify(scenesOf(readTrace(seen.logs))));
    await context.close();

    // 4. The browser closed and opened on the next day: the progress is still there, and the day counter
    // moved on once.
    const next = new Date(day.getTime() + 24 * 3600 * 1000);
    context = await openBrowser(profile);
    page = context.pages()[0];
    seen = watch(page);
    await loadDriven(page, base, 'trace&fixedstep', next);
    await runTo(page, 10);
    progress = await storedProgress(page);
    check(progress.coin === 100 && progress.ARRVAL === 1 && progress.DBCOUNT === 1 &&
          progress['host.lastLaunchDay'] === dayNumber(next),
      'after the browser was closed the progress is kept, and a new day counts once', JSON.stringify(progress));
    await page.reload();
    await waitFor('the game to start again', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
    await tapToPlay(page);
    await runTo(page, 10);
    progress = await storedProgress(page);
    check(progress.DBCOUNT === 1, 'a second launch on the same day does not count again', JSON.stringify(progress));
    await page.goto(`${base}/fairyday.html?trace&fixedstep&store=fresh`);
    await waitFor('the game to start again', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
    progress = await storedProgress(page);
    check(same(progress, { 'host.lastLaunchDay': dayNumber(next) }), 'store=fresh starts from empty progress',
      JSON.stringify(progress));
    await context.close();

    // 5. Damaged stored progress: the page says so in words, keeps the damaged text under another item,
    // and starts a new game on its button; never a splash stuck for ever.
    const damages = [
      { name: 'garbage', text: '\u0001\u0002 not progress \uffff' },
      { name: 'truncated JSON', text: '{"coin": 100, "level": ' },
      { name: 'wrong types', text: 'lots coin\n1.5 level\n' },
      { name: 'a 4.5 MB string', text: 'x'.repeat(4.5 * 1024 * 1024) },
    ];
    for (const damage of damages) {
      context = await openBrowser(fs.mkdtempSync(path.join(out, 'profile-damaged-')));
      page = context.pages()[0];
      seen = watch(page);
      await page.goto(`${base}/fairyday.html?trace`);
      await look(page, (text) => { localStorage.setItem('fairyday.progress', text); }, damage.text);
      await page.reload();
      await waitFor('the damaged-progress words', () => look(page, () => !document.getElementById('damaged').hidden), 60)
        .catch(() => {});
      const shown = await look(page, () => ({ words: document.getElementById('damaged').hidden ? '' :
        document.getElementById('damaged-words').textContent, splash: !document.getElementById('splash').hidden,
        kept: localStorage.getItem('fairyday.progress') }));
      if (damage.name === 'garbage') await page.screenshot({ path: path.join(out, 'page-damaged.png') });
      check(/could not be read/.test(shown.words) && !shown.splash && shown.kept === damage.text,
        `damaged progress (${damage.name}): the page says it in words, the text untouched`,
        JSON.stringify({ words: shown.words, splash: shown.splash, kept: shown.kept && shown.kept.length }));
      seen.logs.length = 0;
      await page.locator('#fresh').tap();
      await tapToPlay(page, 60).catch(() => {});
      await waitFor('Home', () => scenesOf(readTrace(seen.logs)).includes('run Scene_Home'), 60).catch(() => {});
      const after = await look(page, () => {
        const apart = Object.keys(localStorage).filter((k) => k.startsWith('fairyday.progress.damaged-'));
        return { apart: apart.length, same: apart.length === 1 && localStorage.getItem(apart[0]),
                 progress: localStorage.getItem('fairyday.progress') };
      });
      check(after.apart === 1 && after.same === damage.text && scenesOf(readTrace(seen.logs)).includes('run Scene_Home') &&
            !/ coin\n/.test(after.progress || ''),
        `damaged progress (${damage.name}): "Start a new game" keeps it apart and plays from empty progress`,
        JSON.stringify({ apart: after.apart, same: after.same === damage.text, scenes: scenesOf(readTrace(seen.logs)) }));
      await context.close();
    }

    // 6. Two tabs on the bonus screen at once: only the first claim pays.
    context = await openBrowser(fs.mkdtempSync(path.join(out, 'profile-tabs-')));
    const tabs = [context.pages()[0], await context.newPage()];
    const tabSeen = tabs.map(watch);
    for (const tab of tabs) await tab.goto(`${base}/fairyday.html?trace&seed=3`);
    for (const [i, tab] of tabs.entries()) {
      await tapToPlay(tab);
      await waitFor('Home', () => scenesOf(readTrace(tabSeen[i].logs)).includes('run Scene_Home'), 30);
    }
    await new Promise((r) => setTimeout(r, 4000));  // Home's play button has grown in
    for (const [i, tab] of tabs.entries()) {
      await tapCanvas(tab, 420, 548);
      await waitFor('the bonus screen', () => scenesOf(readTrace(tabSeen[i].logs)).includes('replace Scene_DailyBonus'), 20);
    }
    await new Promise((r) => setTimeout(r, 1500));
    for (const tab of tabs) {
      await tapCanvas(tab, 520, 148);
      await new Promise((r) => setTimeout(r, 500));
    }
    progress = await storedProgress(tabs[0]);
    check(progress.coin === 100 && progress.ARRVAL === 1,
      'two tabs on the bonus screen: the bonus is paid once', JSON.stringify(progress));
    await context.close();
  } finally {
    server.kill();
  }

  const sizeOf = (f) => fs.statSync(path.join(args.page, f)).size;
  const sizes = ['fairyday.html', 'fairyday.js', 'fairyday.wasm', 'fairyday-home.data', 'fairyday-front.data', 'fairyday-rest.data'].map((f) => (
    { f, bytes: sizeOf(f), br: sizeOf(`${f}.br`), gz: sizeOf(`${f}.gz`) }));
  const mb = (n) => (n < 1048576 ? `${(n / 1024).toFixed(1)} KB` : `${(n / 1048576).toFixed(2)} MB`);
  for (const s of sizes) console.log(`figure: download ${s.f} ${mb(s.bytes)} (${mb(s.br)} brotli, ${mb(s.gz)} gzip)`);
  const sum = (k, list) => list.reduce((a, s) => a + s[k], 0);
  const first = sizes.filter((s) => !['fairyday-front.data', 'fairyday-rest.data'].includes(s.f));
  console.log(`figure: download before the first frame ${mb(sum('bytes', first))} (${mb(sum('br', first))} brotli), ` +
              `in all ${mb(sum('bytes', sizes))} (${mb(sum('br', sizes))} brotli, ${mb(sum('gz', sizes))} gzip)`);

  console.log(failures === 0 ? 'browser play-through: all checks passed' : `browser play-through: ${failures} checks FAILED`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log(`FAIL ${e.stack || e}`);
  process.exit(1);
});
