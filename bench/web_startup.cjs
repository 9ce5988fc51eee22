// The page's start-up on a slow phone network, as rows of ./benchmark's table: Chromium on a phone's
// viewport (360 x 640 at 3) with its network held to 1.6 Mbit/s down, 0.75 up and 150 ms latency (slow
// 4G), a fresh profile each time (nothing cached, no service worker). A child who taps at once: "Tap to
// play" as soon as it shows, then Home's play, the bonus's collect and the first level, each as soon as
// it takes a tap. It times the splash's first paint, "Tap to play", Home's first frame, the way from the
// first tap to the first level's loading screen and every waiting bar on it (the waits the pack's parts
// make), and lists the bytes sent by kind.
//
//   node web_startup.cjs --page build-web --modules <node_modules> [--runs N] [--shots DIR]
//
// With --shots, the splash is written to DIR/splash.png a moment after it shows.

'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn } = require('child_process');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['page', 'modules']) if (!args[need]) throw new Error(`--${need} is missing`);
const { chromium } = require(path.join(path.resolve(args.modules), 'playwright-core'));
const runs = Number(args.runs || 3);
const kNetwork = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const kGoalFirstFrameMs = 10000;
const kGoalSplashMs = 1000;
const kGoalBytesFirst = 0.7e6;
const kGoalBytesAll = 3e6;
const kGoalWaitMs = 1000;
// Canvas points a child taps, and the screen each tap leads to.
const kCanvas = { width: 640, height: 1096 };
const kPhone = { width: 360, height: 640 };
const kTaps = [
  { scene: 'Scene_Home', x: 420, y: 548, to: ['Scene_DailyBonus', 'Scene_Age'] },
  { scene: 'Scene_DailyBonus', x: 520, y: 148, to: ['Scene_Selection'] },
  { scene: 'Scene_Selection', x: 120, y: 968, to: ['Scene_Loading'] },
];

function row(figure, measured, beside, goal) {
  console.log(`| ${figure} | ${measured} | ${beside} | ${goal} |`);
}
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

function serve(dir) {
  const child = spawn('python3', [path.join(__dirname, '..', 'tools', 'web', 'serve.py'), '--dir', dir, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      const m = text.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, base: `http://127.0.0.1:${m[1]}` });
    });
    child.on('exit', (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

async function once(base, shot) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'fairyday-web-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: args.chromium || '/usr/bin/chromium', headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
    viewport: { width: 360, height: 640 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  try {
    const page = context.pages()[0];
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kNetwork);
    let sent = 0;
    cdp.on('Network.loadingFinished', (e) => { sent += e.encodedDataLength; });
    const scenes = [];
    page.on('console', (m) => {
      try {
        const e = JSON.parse(m.text());
        if (e.ev === 'scene') scenes.push({ scene: e.scene, at: Date.now() });
      } catch (err) { /* not a trace line */ }
    });
    await page.goto(`${base}/fairyday.html?trace&store=fresh`, { waitUntil: 'commit' });
    if (shot) {
      await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
      await page.waitForTimeout(1500);
      await page.screenshot({ path: shot });
    }
    await page.waitForFunction(() => document.getElementById('play') && !document.getElementById('play').hidden, null,
      { timeout: 120000, polling: 20 });
    if (shot) await page.screenshot({ path: shot.replace(/\.png$/, '-ready.png') });
    const box = await page.locator('#play').boundingBox();
    const firstTap = Date.now();
    const firstTapPage = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => performance.getEntriesByName('fairyday-first-frame').length > 0, null,
      { timeout: 120000, polling: 20 });
    const times = await page.evaluate(() => ({
      splash: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      ready: performance.getEntriesByName('fairyday-ready')[0].startTime,
      firstFrame: performance.getEntriesByName('fairyday-first-frame')[0].startTime,
    }));
    const beforeFirstFrame = sent;
    // The child taps each screen's button until it leads on.
    for (const tap of kTaps) {
      const p = { x: tap.x * kPhone.width / kCanvas.width, y: (kCanvas.height - tap.y) * kPhone.height / kCanvas.height };
      const until = Date.now() + 60000;
      while (!scenes.some((e) => tap.to.includes(e.scene)) && Date.now() < until) {
        if (scenes.length && scenes[scenes.length - 1].scene === tap.scene) await page.touchscreen.tap(p.x, p.y);
        await page.waitForTimeout(100);
      }
    }
    const loading = scenes.find((e) => e.scene === 'Scene_Loading');
    times.toLoading = loading ? loading.at - firstTap : NaN;
    const waits = await page.evaluate(() => Module.fairydayWaits.map((w) => ({ ...w, end: w.end === undefined ? performance.now() : w.end })));
    const loadingAt = loading ? firstTapPage + (loading.at - firstTap) : Infinity;
    times.longestWait = Math.max(0, ...waits.filter((w) => w.start < loadingAt).map((w) => w.end - w.start));
    times.waitCount = waits.filter((w) => w.start < loadingAt).length;
    await page.waitForFunction(() => Module.fairydayPackComplete === true, null, { timeout: 180000, polling: 200 });
    [times.front, times.music, times.complete] = await page.evaluate(() => Module.fairydayPartsAt);
    times.bytesFirst = beforeFirstFrame;
    times.bytesAll = sent;
    return times;
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The bytes of each kind of file as the page sends them: Brotli, as served.
function bytesByKind(dir) {
  const kinds = new Map();
  const add = (kind, raw, sent) => {
    const k = kinds.get(kind) || { raw: 0, sent: 0 };
    kinds.set(kind, { raw: k.raw + raw, sent: k.sent + sent });
  };
  const size = (f) => fs.statSync(path.join(dir, f)).size;
  add('page (html)', size('fairyday.html'), size('fairyday.html.br'));
  add('script (js)', size('fairyday.js'), size('fairyday.js.br'));
  add('program (wasm)', size('fairyday.wasm'), size('fairyday.wasm.br'));
  // Inside the pack: each kind's files compressed together, as the pack's Brotli copy sends them.
  const kindOf = (name) => (/\.png$/.test(name) ? 'pictures (png)' : /\.jpe?g$/.test(name) ? 'pictures (jpeg)'
    : /\.mp3$/.test(name) ? 'sounds (mp3)' : /\.(otf|ttf)$/.test(name) ? 'fonts' : 'other pack files');
  const files = new Map();
  for (const part of ['fairyday-home.data', 'fairyday-front.data', 'fairyday-music.data', 'fairyday-rest.data']) {
    if (!fs.existsSync(path.join(dir, part))) continue;
    const data = fs.readFileSync(path.join(dir, part));
    const length = data.readUInt32LE(0);
    let at = 4 + length;
    for (const [name, bytes, sameAs] of JSON.parse(data.toString('utf8', 4, at))) {
      if (sameAs) continue;  // sent once, under the other name
      const kind = kindOf(name);
      if (!files.has(kind)) files.set(kind, []);
      files.get(kind).push(data.subarray(at, at + bytes));
      at += bytes;
    }
  }
  for (const [kind, parts] of files) {
    const all = Buffer.concat(parts);
    add(kind, all.length, zlib.brotliCompressSync(all, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length);
  }
  return kinds;
}

async function main() {
  const dir = path.resolve(args.page);
  const { child, base } = await serve(dir);
  try {
    const results = [];
    for (let i = 0; i < runs; i++) {
      const shot = i === 0 && args.shots ? path.join(path.resolve(args.shots), 'splash.png') : null;
      if (shot) fs.mkdirSync(path.dirname(shot), { recursive: true });
      results.push(await once(base, shot));
    }
    const median = (k) => results.map((r) => r[k]).sort((a, b) => a - b)[Math.floor(results.length / 2)];
    const ms = (n) => `${n.toFixed(0)} ms`;
    const note = `1.6 Mbit/s, 150 ms, fresh profile, median of ${runs}`;
    row(`web page: splash on screen (first paint), ${note}`, ms(median('splash')), '', `<= ${kGoalSplashMs} ms`);
    row(`web page: "Tap to play" on screen, ${note}`, ms(median('ready')), '', '');
    row(`web page: Home's first frame (tapped at once), ${note}`, ms(median('firstFrame')),
      `${kb(median('bytesFirst'))} sent before it`, `<= ${kGoalFirstFrameMs} ms, <= ${kb(kGoalBytesFirst)}`);
    row(`web page: a child tapping at once, first tap to the first level's loading screen, ${note}`, ms(median('toLoading')),
      `${median('waitCount')} waits on the way`, '');
    row(`web page: the longest waiting bar on that way, ${note}`, ms(median('longestWait')), '', `<= ${kGoalWaitMs} ms`);
    row(`web page: the front screens' part in (Home may be left), ${note}`, ms(median('front')), '', '');
    row(`web page: Home's music in, ${note}`, ms(median('music')), '', '');
    row(`web page: the whole pack in (a level may start), ${note}`, ms(median('complete')), '', '');
    let total = 0, totalRaw = 0;
    for (const [kind, k] of bytesByKind(dir)) {
      row(`web page bytes: ${kind}`, `${kb(k.sent)} sent`, `${kb(k.raw)} uncompressed`, '');
      total += k.sent;
      totalRaw += k.raw;
    }
    row('web page bytes: in all', `${kb(total)} sent`, `${kb(totalRaw)} uncompressed`, `<= ${kb(kGoalBytesAll)}`);
    row(`web page bytes: sent in one visit (the network's count), ${note}`, kb(median('bytesAll')), '', '');
  } finally {
    child.kill();
  }
}

main().catch((e) => {
  console.error(e.stack || e);
  process.exit(1);
});
