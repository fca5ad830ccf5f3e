#!/usr/bin/env node
// Runs the web build's store test page (web_store_tests.js, built with
// -DSCOREBOARD_WEB_TESTS=ON) in headless Chromium, its output printed as it
// comes; exits 0 when GoogleTest's summary says every test passed.
//   node run-store-tests.js BUILD_DIR
// puppeteer-core is found through NODE_PATH; Chromium on PATH or $CHROMIUM.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const build = path.resolve(process.argv[2] || '.');
const files = {
  '/store-tests.html': [path.join(__dirname, 'store-tests.html'), 'text/html'],
  '/web_store_tests.js': [path.join(build, 'web_store_tests.js'), 'text/javascript'],
  '/web_store_tests.wasm': [path.join(build, 'web_store_tests.wasm'), 'application/wasm'],
};

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', 'command -v ' + name]).toString().trim();
    } catch (e) { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

(async () => {
  const server = http.createServer((req, res) => {
    const file = files[req.url.split('?')[0]];
    if (!file) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': file[1] });
    fs.createReadStream(file[0]).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run'];
  // Chromium will not start as root without it; users' runs keep the sandbox.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args });
  let status = 1;
  try {
    const page = await browser.newPage();
    // GoogleTest's summary ends the run: "[==========] N tests ... ran.", then
    // "[  PASSED  ] N tests." and, when any failed, "[  FAILED  ] ...".
    let ran = false, passed = 0, failed = false;
    page.on('console', (message) => {
      const text = message.text();
      console.log(text);
      if (/^\[==========\] \d+ tests? from .* ran\./.test(text)) ran = true;
      const pass = /^\[  PASSED  \] (\d+) test/.exec(text);
      if (ran && pass) passed = Number(pass[1]);
      if (ran && /^\[  FAILED  \]/.test(text)) failed = true;
    });
    page.on('pageerror', (error) => console.log('page error: ' + error.message));
    await page.goto('http://127.0.0.1:' + server.address().port + '/store-tests.html');
    const deadline = Date.now() + 180000;
    while (!ran && Date.now() < deadline) {
      if (await page.evaluate('window.testsExit !== undefined')) break;
      await new Promise((resolve) => setTimeout(resolve, 200));
    }
    await new Promise((resolve) => setTimeout(resolve, 500));  // the failure list, if any
    if (!ran) console.log('run-store-tests: the tests did not finish');
    status = ran && !failed && passed > 0 ? 0 : 1;
  } finally {
    await browser.close();
    server.close();
  }
  process.exit(status);
})().catch((error) => {
  console.error('run-store-tests: ' + error.message);
  process.exit(1);
});
