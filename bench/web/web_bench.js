// The web build's figures, each beside its goal, measured in one run on this
// machine in headless Chromium:
//   download  the site's files, each gzip-compressed (level 9), in all     <= 4 MB
//   start     navigation to the first frame, median of RUNS, against the
//             bare SDL page (web_baseline.c) served the same way         <= 2x
//   idle      frames drawn over 3 idle seconds                            0
//   tap       each frame of a result tap (Banker) at 390x844, DPR 3       < 16.7 ms
// usage: node web_bench.js SITE_DIR BASELINE_DIR   (NODE_PATH: puppeteer-core)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const RUNS = Number(process.env.WEB_BENCH_RUNS || 7);
const [site, baseline] = process.argv.slice(2).map(p => path.resolve(p));
process.env.SCOREBOARD_SITE = site;
const b = require('../../tests/web/browser');

function gzipSize(dir) {
  let total = 0;
  const walk = d => {
    for (const e of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, e.name);
      if (e.isDirectory()) walk(p);
      else total += zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
    }
  };
  walk(dir);
  return total;
}

function median(xs) {
  const s = [...xs].sort((a, c) => a - c);
  return s[Math.floor(s.length / 2)];
}

// Each start in a context of its own: no cache, no service worker, no store.
async function startMs(browser, url, firstFrame) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(b.PHONE);
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    await page.waitForFunction(firstFrame + ' !== undefined', { timeout: 60000 });
    return await page.evaluate(firstFrame);
  } finally {
    await context.close();
  }
}

// The time each animation frame's callbacks take (the app's frame is one of
// them), recorded from before the page's scripts run.
function recordFrames() {
  window.frameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = cb => raf(t => {
    const start = performance.now();
    const drawn = window.scoreboard ? window.scoreboard.framesDrawn : 0;
    cb(t);
    if (window.scoreboard && window.scoreboard.framesDrawn > drawn)
      window.frameTimes.push(performance.now() - start);
  });
}

(async () => {
  const problem = b.missing();
  if (problem) { console.log(`web bench skipped: ${problem}`); process.exit(77); }
  const appServer = await b.serve(site);
  const baseServer = await b.serve(baseline);
  const profile = b.newProfile();
  const browser = await b.launch(profile);
  const lines = [];
  let failed = false;
  const report = (ok, text) => { lines.push(`${ok ? 'ok  ' : 'FAIL'} ${text}`); if (!ok) failed = true; };
  try {
    const gz = gzipSize(site);
    report(gz <= 4 * 1048576, `download: ${(gz / 1048576).toFixed(2)} MB gzipped (goal <= 4 MB)`);

    // Alternated, so that both see the same machine.
    const appRuns = [], baseRuns = [];
    for (let i = 0; i < RUNS; ++i) {
      appRuns.push(await startMs(browser, appServer.url, 'window.scoreboard && window.scoreboard.firstFrameMs'));
      baseRuns.push(await startMs(browser, baseServer.url.replace('index.html', 'baseline.html'),
                                  'window.baselineFirstFrameMs'));
    }
    const app = median(appRuns), base = median(baseRuns);
    report(app <= 2 * base, `start: ${app.toFixed(0)} ms to the first frame, bare SDL page ${base.toFixed(0)} ms, ` +
           `ratio ${(app / base).toFixed(2)} (goal <= 2), medians of ${RUNS}`);

    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(recordFrames);
    await page.setViewport(b.PHONE);
    await page.goto(appServer.url, { waitUntil: 'load' });
    await b.ready(page);
    await b.settle(page);
    await b.sleep(500);
    const f0 = await page.evaluate('window.scoreboard.framesDrawn');
    await b.sleep(3000);
    const idle = (await page.evaluate('window.scoreboard.framesDrawn')) - f0;
    report(idle === 0, `idle: ${idle} frames drawn in 3 idle s (goal 0)`);

    for (const name of ['Button Banker', 'Button Player', 'Button Banker']) {
      await page.evaluate('window.frameTimes = []');
      await b.tap(page, name);
      const times = await page.evaluate('window.frameTimes');
      const worst = Math.max(...times);
      report(worst < 16.7, `tap ${name}: ${times.length} frames, worst ${worst.toFixed(2)} ms, ` +
             `median ${median(times).toFixed(2)} ms at 390x844 DPR 3 (goal each < 16.7 ms)`);
    }
    await context.close();
  } finally {
    await browser.close();
    await appServer.stop();
    await baseServer.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(lines.join('\n'));
  process.exit(failed ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
