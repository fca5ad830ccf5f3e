// Screenshots of the page at a phone's size (390x844, DPR 3), the phone
// turned (844x390, DPR 3) and a laptop's (1280x800), in English and in
// Traditional Chinese, each with a few hands on the papers.
//   NODE_PATH=$(bash tests/web/install-puppeteer.sh) node tests/web/screenshots.js OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser');

const SIZES = [
  { name: '390x844', viewport: b.PHONE },
  { name: '844x390', viewport: b.PHONE_LANDSCAPE },
  { name: '1280x800', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } },
];
const HANDS = 'B; B; Pp; T; Bbn; P; P; P; B; Tw; B; P; B; B; B; P';

(async () => {
  const out = path.resolve(process.argv[2] || 'build-web/screenshots');
  fs.mkdirSync(out, { recursive: true });
  const server = await b.serve();
  const profile = b.newProfile();
  const browser = await b.launch(profile);
  try {
    for (const lang of ['en', 'zh-TW']) {
      for (const size of SIZES) {
        const context = await browser.createBrowserContext();
        const page = await b.open(context, `${server.url}?lang=${lang}&play=${encodeURIComponent(HANDS)}`,
                                  size.viewport);
        const played = await page.evaluate('window.scoreboard.startPlay');
        if (!played.ok) throw new Error(played.error);
        const file = path.join(out, `${size.name}-${lang}.png`);
        await page.screenshot({ path: file });
        console.log(file);
        await context.close();
      }
    }
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})().catch(e => { console.error(e); process.exit(1); });
