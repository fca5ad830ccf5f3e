// The same roads in both builds: a shoe played on the page is stored as the
// desktop stores the same --play steps, and the page's papers look as the
// desktop's headless screenshot at the same size does (text and filtering
// aside). Needs the desktop binary (SCOREBOARD_BIN, set by CTest).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');

const BIN = process.env.SCOREBOARD_BIN;
const HANDS = 'B; Pp; Tn; Bbw; P; P; Bn; T; B; B; B; Pbpn; P; B';
const SAVE = 'settle; tap 1.Open; settle; tap 1.New Button; settle; tap ButtonPairOK; settle';
const SIZE = { width: 1280, height: 800, deviceScaleFactor: 1 };

let server, browser, profile, dir;
test.before(async () => {
  server = await b.serve();
  profile = b.newProfile();
  browser = await b.launch(profile);
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'scoreboard-roads-'));
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
  for (const d of [profile, dir]) if (d) fs.rmSync(d, { recursive: true, force: true });
});

function desktop(args) {
  return execFileSync(BIN, args, { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' },
                                   stdio: ['ignore', 'pipe', 'pipe'] }).toString();
}

// The shoes without the time they were made.
function timeless(text) {
  return JSON.parse(text).map(shoe => ({ ...shoe, CreationTime: undefined }));
}

test('a shoe played on the page is saved as the desktop saves it', { skip: !BIN && 'no desktop binary' }, async t => {
  const data = path.join(dir, 'saved');
  desktop(['--headless', '--data-dir', data, '--lang', 'en', '--play', `${HANDS}; ${SAVE}`, '--frames', '2']);
  desktop(['history', 'export', path.join(dir, 'saved.json'), '--data-dir', data]);
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const page = await b.open(context, server.url + '?lang=en', SIZE);
  const played = await b.play(page, `${HANDS}; ${SAVE}`);
  assert.deepStrictEqual(played, { ok: true, error: null });
  const saved = timeless(fs.readFileSync(path.join(dir, 'saved.json'), 'utf8'));
  assert.strictEqual(saved.length, 1);
  assert.deepStrictEqual(timeless(await b.store(page, 'VaroHistory')), saved);
  assert.strictEqual(await b.store(page, 'HistoryNumber'), 1);
});

// The share of pixels of the papers (the screen above the controls) that differ
// by more than `tolerance` in some channel, computed in the page.
async function differingShare(page, a, c, tolerance, bottom) {
  return page.evaluate(async (a, c, tolerance, bottom) => {
    const load = src => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = src;
    });
    const pixels = img => {
      const canvas = new OffscreenCanvas(img.width, img.height);
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, Math.floor(img.height * bottom)).data;
    };
    const [pa, pc] = (await Promise.all([load(a), load(c)])).map(pixels);
    if (pa.length !== pc.length) return 1;
    let differ = 0;
    for (let i = 0; i < pa.length; i += 4)
      if (Math.abs(pa[i] - pc[i]) > tolerance || Math.abs(pa[i + 1] - pc[i + 1]) > tolerance ||
          Math.abs(pa[i + 2] - pc[i + 2]) > tolerance) ++differ;
    return differ / (pa.length / 4);
  }, a, c, tolerance, bottom);
}

test("the page's papers look as the desktop's screenshot of the same shoe", { skip: !BIN && 'no desktop binary' }, async t => {
  const shot = path.join(dir, 'desktop.png');
  desktop(['--headless', '--data-dir', path.join(dir, 'shot'), '--lang', 'en', '--size',
           `${SIZE.width}x${SIZE.height}`, '--play', HANDS, '--screenshot', shot]);
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const page = await b.open(context, server.url + '?lang=en', SIZE);
  assert.deepStrictEqual(await b.play(page, HANDS), { ok: true, error: null });
  const web = await page.screenshot({ encoding: 'base64' });
  const url = bytes => 'data:image/png;base64,' + bytes;
  const share = await differingShare(page, url(web), url(fs.readFileSync(shot).toString('base64')), 64, 0.74);
  t.diagnostic(`papers: ${(share * 100).toFixed(2)}% of pixels differ from the desktop's`);
  assert.ok(share < 0.01, `${(share * 100).toFixed(2)}% of the papers' pixels differ`);
  // A different shoe is told apart: the comparison sees the marks.
  assert.deepStrictEqual(await b.play(page, 'B; B; B; P; P; T'), { ok: true, error: null });
  const other = await page.screenshot({ encoding: 'base64' });
  const otherShare = await differingShare(page, url(other), url(fs.readFileSync(shot).toString('base64')), 64, 0.74);
  t.diagnostic(`another shoe: ${(otherShare * 100).toFixed(2)}% differ`);
  assert.ok(otherShare > share * 5 && otherShare > 0.005, `a different shoe differs by only ${otherShare}`);
});
