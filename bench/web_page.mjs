// The WebAssembly page's figures: its download (raw and gzipped), navigation to the first frame with an
// empty cache and again warm, and the frame rate of a solo match at device pixel ratios 1, 2 and 3, in
// headless chromium drawing WebGL in software. The goal: 55 fps or more at ratio 3 (the page caps its
// drawing buffer and lowers it while frames run long); then the drawing ratio lowered by a forced slow
// period and climbing back to 2 once frames are quick again. Run through tools/bench-web (it builds the
// page first).
//   tools/bench-web [WIDTHxHEIGHT]   (CSS pixels; default 844x390, a landscape phone)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, openPage, ROOT, serve } from '../tests/web/browser.mjs';

const [W, H] = (process.argv[2] || '844x390').split('x').map(Number);
const RUNS = 3;
const SAMPLE_MS = 6000;
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[s.length >> 1]; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function downloadSize() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const f of ['index.html', 'alleycraft.js', 'alleycraft.wasm']) {
    const data = fs.readFileSync(path.join(ROOT, 'build-web', f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length; gz += z;
    rows.push(`${f} ${(data.length / 1e6).toFixed(3)} MB (${(z / 1e6).toFixed(3)} MB gzipped)`);
  }
  console.log('download: ' + rows.join(', '));
  console.log(`download total: ${(raw / 1e6).toFixed(3)} MB, ${(gz / 1e6).toFixed(3)} MB gzipped`);
}

async function firstFrame(browser, url) {
  const cold = [], warm = [];
  for (let i = 0; i < RUNS; i++) {
    const context = await browser.newContext({ viewport: { width: W, height: H }, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    await openPage(page, url);
    cold.push(await page.evaluate(() => alleycraft.firstFrame));
    await page.reload();
    await page.waitForFunction(() => window.alleycraft && alleycraft.firstFrame > 0, null, { timeout: 90000 });
    warm.push(await page.evaluate(() => alleycraft.firstFrame));
    await context.close();
  }
  const f = (xs) => xs.map((x) => x.toFixed(0)).join(', ');
  console.log(`navigation to first frame, cold: median ${median(cold).toFixed(0)} ms (${f(cold)})`);
  console.log(`navigation to first frame, warm: median ${median(warm).toFixed(0)} ms (${f(warm)})`);
}

async function frameTime(browser, url, ratio) {
  const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: ratio,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await openPage(page, url + '?args=--alley+1');
  await sleep(3000);   // shaders compiled, textures up, the camera at rest behind the ball
  const from = await page.evaluate(() => alleycraft.frames);
  await sleep(SAMPLE_MS);
  const r = await page.evaluate((n) => {
    const k = alleycraft.frames - n;
    const t = alleycraft.frameTimes.slice(-k), w = alleycraft.frameWork.slice(-k);
    const gl = document.createElement('canvas').getContext('webgl2');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return { t, w, drawRatio: alleycraft.drawRatio,
             size: [document.getElementById('canvas').width, document.getElementById('canvas').height],
             gpu: info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : '?' };
  }, from);
  await context.close();
  const gaps = r.t.slice(1).map((t, i) => t - r.t[i]);
  const fps = (r.t.length - 1) / ((r.t[r.t.length - 1] - r.t[0]) / 1000);
  console.log(`frames at pixel ratio ${ratio} (drawn at ${r.drawRatio.toFixed(2)}: ${r.size.join('x')} pixels): ` +
              `${fps.toFixed(1)} fps; frame interval ` +
              `median ${median(gaps).toFixed(1)} ms, p90 ${pct(gaps, 0.9).toFixed(1)} ms; the frame's own work ` +
              `on the page's thread median ${median(r.w).toFixed(1)} ms, p90 ${pct(r.w, 0.9).toFixed(1)} ms`);
  return { gpu: r.gpu, fps };
}

// Adaptive resolution in the browser: at pixel ratio 3 the page draws at 2; frames made long on
// purpose (each frame's callback kept busy `busyMs` longer) lower the ratio, and once they are quick
// again it climbs back to 2 (a step every few seconds of roomy frames, the ratio found too slow only
// after it has been left alone a while). Prints the ratio's course and how long the climb took.
const TOP = 2;   // the page's cap on pixels per CSS pixel
async function recovery(browser, url, busyMs = 30, slowMs = 4000, limitMs = 90000) {
  const context = await browser.newContext({ viewport: { width: W, height: H }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await openPage(page, url + '?args=--alley+1');
  await sleep(3000);
  const ratio = () => page.evaluate(() => alleycraft.drawRatio);
  const start = await ratio();
  await page.evaluate((ms) => {
    const hook = Module.onGameFrame;
    window.benchSlowFrames = hook;
    Module.onGameFrame = (...args) => { const t = performance.now(); while (performance.now() - t < ms); hook(...args); };
  }, busyMs);
  await sleep(slowMs);
  const low = await ratio();
  await page.evaluate(() => { Module.onGameFrame = window.benchSlowFrames; });
  const t0 = Date.now(), course = [];
  let last = low, back = -1;
  while (Date.now() - t0 < limitMs) {
    await sleep(250);
    const r = await ratio();
    if (r !== last) course.push(`${r.toFixed(2)} at ${((Date.now() - t0) / 1000).toFixed(1)} s`);
    last = r;
    if (r >= TOP - 1e-6) { back = (Date.now() - t0) / 1000; break; }
  }
  const gaps = await page.evaluate(() => {
    const t = alleycraft.frameTimes.slice(-120);
    return t.slice(1).map((x, i) => x - t[i]);
  });
  await context.close();
  console.log(`adaptive resolution at pixel ratio 3: ${start.toFixed(2)}, down to ${low.toFixed(2)} after ` +
              `${(slowMs / 1000).toFixed(0)} s of frames ${busyMs} ms longer; then ` + (course.join(', ') || 'no change') +
              (back >= 0 ? `: back at ${TOP.toFixed(2)} after ${back.toFixed(1)} s`
                         : `: not back at ${TOP.toFixed(2)} within ${limitMs / 1000} s (frame interval median ` +
                           `${median(gaps).toFixed(1)} ms at the end: no room for more pixels on this machine now)`));
}

const { server, url } = await serve();
const browser = await launch();
try {
  downloadSize();
  await firstFrame(browser, url);
  const { gpu } = await frameTime(browser, url, 1);
  await frameTime(browser, url, 2);
  const { fps } = await frameTime(browser, url, 3);
  console.log(`goal: 55 fps or more at pixel ratio 3: ${fps.toFixed(1)} fps, ${fps >= 55 ? 'met' : 'NOT met'}`);
  console.log('WebGL renderer: ' + gpu);
  await recovery(browser, url);
} finally {
  await browser.close();
  server.kill();
}
