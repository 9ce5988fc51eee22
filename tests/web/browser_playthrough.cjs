// Plays the browser build in headless Chromium by touch and checks it against the desktop program:
// the trace read from the console, canvas pictures of the same moments, progress across a reload and
// a closed browser, the day counter on a new day, ?script, start-up and frame figures, download sizes.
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
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.txt': 'text/plain; charset=utf-8',
};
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
const kChromiumArgs = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--autoplay-policy=no-user-gesture-required'];

async function openBrowser(profile) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: kChromiumArgs,
    viewport: kCanvas, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
  });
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
  return seen;
}

async function waitFor(what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await test()) return;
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
  await page.screenshot({ path: file, clip: { x: 0, y: 0, ...kCanvas } });
}

async function back(page, how) {
  if (how === 'history') {
    await page.evaluate(() => new Promise((resolve) => {
      addEventListener('popstate', () => resolve(), { once: true });
      history.back();
    }));
  } else {
    await page.keyboard.press('Escape');
  }
}

async function loadDriven(page, base, query, day) {
  await page.clock.install({ time: day });
  await page.clock.pauseAt(day.getTime() + 1000);
  await page.goto(`${base}/fairyday.html?${query}`);
  await waitFor('the game to start', async () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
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
  const desktop = runDesktop(webScript, desktopDir, ['--ads', 'sim', '--window', `${kCanvas.width}x${kCanvas.height}`]);
  const front = runDesktop(path.join(args.scripts, 'scripts', 'front_playthrough.txt'), path.join(out, 'front'), []);

  const server = await serve(path.resolve(args.page), { '/tests/': path.resolve(args.scripts) });
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(out, 'profile-'));
  const day = new Date(2026, 2, 10, 10, 0, 0);
  try {
    // 1. Real time: start-up, frame cost on Home, then a script from the same site.
    {
      const context = await openBrowser(fs.mkdtempSync(path.join(out, 'profile-real-')));
      const page = context.pages()[0];
      const seen = watch(page);
      await page.goto(`${base}/fairyday.html?trace&store=fresh&seed=7&script=/tests/web/real_time_script.txt`);
      await waitFor('the first frame', () => page.evaluate(() => performance.getEntriesByName('fairyday-first-frame').length > 0));
      const firstFrame = await page.evaluate(() => performance.getEntriesByName('fairyday-first-frame')[0].startTime);
      await page.waitForTimeout(3500);
      const frames = await page.evaluate(async () => {
        const times = Module.fairydayFrameTimes.slice(-120);
        const start = performance.now(), before = Module.fairydayFrames;
        await new Promise((r) => setTimeout(r, 1000));
        return { times, perSecond: (Module.fairydayFrames - before) * 1000 / (performance.now() - start) };
      });
      const sorted = [...frames.times].sort((a, b) => a - b);
      const median = sorted[Math.floor(sorted.length / 2)], p95 = sorted[Math.floor(sorted.length * 0.95)];
      console.log(`figure: time to first frame ${firstFrame.toFixed(0)} ms after navigation`);
      console.log(`figure: frame time on Home (work in the frame callback, last ${sorted.length} frames): ` +
                  `median ${median.toFixed(2)} ms, 95th percentile ${p95.toFixed(2)} ms, ` +
                  `max ${sorted[sorted.length - 1].toFixed(2)} ms; ${frames.perSecond.toFixed(1)} frames/s`);
      await waitFor('the script to end the run', () => readTrace(seen.logs).some((e) => e.ev === 'exit'), 30);
      const trace = readTrace(seen.logs);
      check(same(scenesOf(trace), ['run Scene_Home', 'replace Scene_DailyBonus']),
        '?script=URL plays a script from the same site in real time', JSON.stringify(scenesOf(trace)));
      check(trace[trace.length - 1].status === 0, 'the script\'s quit ends the run with status 0', JSON.stringify(trace.slice(-1)));
      check(seen.logs.every((l) => { try { return typeof JSON.parse(l) === 'object'; } catch (e) { return false; } }),
        'every console.log line is one JSON object', seen.logs.find((l) => !l.startsWith('{')));
      check(seen.errors.length === 0, 'no errors on the console', seen.errors.join('\n'));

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
        await page.touchscreen.tap(Number(step.rest[0]), kCanvas.height - Number(step.rest[1]));
      } else if (step.verb === 'back') {
        await back(page, backs++ === 0 ? 'history' : 'key');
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
    await waitFor('the game to start again', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
    await runTo(page, frameOf(3.5));
    await page.touchscreen.tap(420, kCanvas.height - 548);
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
    await runTo(page, 10);
    progress = await storedProgress(page);
    check(progress.DBCOUNT === 1, 'a second launch on the same day does not count again', JSON.stringify(progress));
    await page.goto(`${base}/fairyday.html?trace&fixedstep&store=fresh`);
    await waitFor('the game to start again', () => page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun === true));
    progress = await storedProgress(page);
    check(same(progress, { 'host.lastLaunchDay': dayNumber(next) }), 'store=fresh starts from empty progress',
      JSON.stringify(progress));
    await context.close();
  } finally {
    server.close();
  }

  const sizes = ['fairyday.html', 'fairyday.js', 'fairyday.wasm', 'fairyday.data'].map((f) => {
    const bytes = fs.readFileSync(path.join(args.page, f));
    return { f, bytes: bytes.length, gz: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  const mb = (n) => (n < 1048576 ? `${(n / 1024).toFixed(1)} KB` : `${(n / 1048576).toFixed(2)} MB`);
  for (const s of sizes) console.log(`figure: download ${s.f} ${mb(s.bytes)} (${mb(s.gz)} gzip)`);
  const total = sizes.reduce((a, s) => a + s.bytes, 0), totalGz = sizes.reduce((a, s) => a + s.gz, 0);
  console.log(`figure: download in all ${mb(total)} (${mb(totalGz)} gzip)`);

  console.log(failures === 0 ? 'browser play-through: all checks passed' : `browser play-through: ${failures} checks FAILED`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((e) => {
  console.log(`FAIL ${e.stack || e}`);
  process.exit(1);
});
