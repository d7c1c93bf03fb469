// The page in a phone's browser: headless chromium with a landscape phone's screen and touch goes from
// the main menu to a solo match by taps (choosing a harder computer on the way), plays the first three
// balls by touches (a slide, then flicks as fingers make them: one resting before the lift, refused
// with its hint; one the browser delivers with a gap of two frames; one after resting on the ball;
// one whose lift the page handles late but the browser stamped on time), reads the sheet's first mark
// from the game's event trace; the page loaded again has the bot play a whole match (Quick pace, four
// times the game's speed) into the page's history, and, with the server gone, the page reloaded from
// its offline copy finds the stored choice and the match's history (the Stats panel shows the game);
// the results' buttons are measured as every screen's are below; a damaged history file is kept aside
// at the next start, and a store that IndexedDB aborts for want of room is told in the game.
// On the way: the drawing buffer's size, the "turn your phone" card when held upright, the game at
// rest while the page is hidden, and the back button opening the pause panel. Then every screen's buttons on a notched 844 x 390 phone at pixel ratio 3,
// where the game reports them (each finger-sized, apart and inside the safe area), and the page's
// failures: no WebGL 2, a missing and a truncated download, each with its sentence and a Retry that
// works; a second tab, and a browser that keeps no IndexedDB for the page, where the game plays on
// without a history. Buttons are tapped where the game's report puts them.
// Run by tools/check-web (see browser.mjs for the browser). Screenshots go to build-web/test-shots/.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, openPage, ROOT, serve } from './browser.mjs';

const SHOTS = path.join(ROOT, 'build-web', 'test-shots');
const SETTINGS = '/home/web_user/.config/alleycraft/settings.json';
const HISTORY = '/home/web_user/.config/alleycraft/history.sqlite';   // the page keeps its folder's files
const PHONE = { width: 844, height: 390 };   // CSS pixels of a landscape phone
const RATIO = 2;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
function fail(message) { throw new Error(message); }

// --- pixels: the screenshot's PNG, decoded (8-bit RGB or RGBA, as chromium writes them) ---------------
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6)) fail('screenshot: unexpected PNG format');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') data.push(body);
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

// The first player's ball is blue: the centre of the blue pixels in the lower half, CSS pixels.
function findBall(png) {
  const img = decodePng(png);
  let sx = 0, sy = 0, n = 0;
  for (let y = img.height >> 1; y < img.height; y++)
    for (let x = 0; x < img.width; x++) {
      const i = (y * img.width + x) * img.channels;
      const r = img.pixels[i], g = img.pixels[i + 1], b = img.pixels[i + 2];
      if (b > 110 && b > r + 60 && b > g + 40) { sx += x; sy += y; n++; }
    }
  if (n < 30) fail('no ball to be seen in the lower half of the screen');
  const scale = img.width / PHONE.width;
  return { x: sx / n / scale, y: sy / n / scale };
}

// The mean brightness of a 9 x 9 patch at fractions (fx, fy) of the screenshot from its top left.
function patch(png, fx, fy) {
  const img = decodePng(png);
  const cx = Math.round(fx * img.width), cy = Math.round(fy * img.height);
  let sum = 0, n = 0;
  for (let y = cy - 4; y <= cy + 4; y++)
    for (let x = cx - 4; x <= cx + 4; x++, n++) {
      const i = (y * img.width + x) * img.channels;
      sum += (img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2]) / 3;
    }
  return sum / n;
}

// --- the page under touch ------------------------------------------------------------------------------
class Page {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.trace = [];   // the game's event trace (standard output), in order
    this.log = [];     // the game's log (standard error)
    page.on('console', (m) => {
      if (m.type() === 'log') this.trace.push(m.text());
      else if (m.type() === 'warning') this.log.push(m.text());
      else if (m.type() === 'error') console.error('page: ' + m.text());
    });
    page.on('pageerror', (e) => console.error('page error: ' + e.message));
  }
  async open(url) {
    this.trace.length = 0;
    await openPage(this.page, url);
  }
  // Waits until a trace line (from the `from`th on) matches `pattern`; returns its match.
  async event(pattern, what, timeoutMs = 60000, from = 0) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      for (const line of this.trace.slice(from)) {
        const m = line.match(pattern);
        if (m) return m;
      }
      if (Date.now() > end) fail('no ' + what + ' in the trace; it has:\n  ' + this.trace.slice(-60).join('\n  '));
      await sleep(100);
    }
  }
  touch(type, x, y) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(60);
    await this.touch('touchEnd');
  }
  // A finger moved from (x0, y0) to (x1, y1) in `steps` moves over about `ms` milliseconds. The moves
  // are not awaited one by one: the browser delivers them with its frames, as a phone's screen would,
  // however long the renderer takes to acknowledge each.
  async drag(x0, y0, x1, y1, ms, steps) {
    await this.touch('touchStart', x0, y0);
    for (let i = 1; i <= steps; i++) {
      await sleep(ms / steps);
      this.touch('touchMove', x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    await this.touch('touchEnd');
  }
  // A flick as a finger makes it, one move a frame, made in the page's frame callbacks: `rest` ms on
  // the spot after landing, `moves` frames of travel (the browser delivering none in `gap` frames
  // after the first), then `hold` ms still before the lift.
  gesture(x, y, dy, { rest = 0, moves = 3, gap = 0, hold = 0 } = {}) {
    return this.page.evaluate(({ x, y, dy, rest, moves, gap, hold }) => new Promise((resolve) => {
      const canvas = document.getElementById('canvas');
      const send = (type, ty) => {
        const t = new Touch({ identifier: 9, target: canvas, clientX: x, clientY: ty, pageX: x, pageY: ty,
                              screenX: x, screenY: ty, radiusX: 4, radiusY: 4, force: 1 });
        const held = type === 'touchend' ? [] : [t];
        canvas.dispatchEvent(new TouchEvent(type, { touches: held, targetTouches: held, changedTouches: [t],
                                                    bubbles: true, cancelable: true }));
      };
      const frame = () => new Promise((r) => requestAnimationFrame(r));
      const wait = (ms) => new Promise((r) => setTimeout(r, ms));
      (async () => {
        send('touchstart', y);
        if (rest) await wait(rest);
        let at = y;
        for (let i = 1; i <= moves + gap; i++) {
          await frame();
          at = y + dy * Math.min(i, moves + gap) / (moves + gap);
          if (i === 1 || i > 1 + gap) send('touchmove', at);
        }
        if (hold) await wait(hold);
        send('touchend', at);
        resolve();
      })();
    }), { x, y, dy, rest, moves, gap, hold });
  }
  // A flick by the browser's own touch input, each event stamped by the "device" as it is sent, but
  // the lift handed to the page `late` ms after the last move while its stamp says the finger left
  // 8 ms after that move: a busy page reading a quick lift late. Judged by when the page handled
  // the events, the finger rested on the spot before lifting; by the stamps, it did not.
  async stampedFlick(x, y, dy, late) {
    const send = (type, ty, timestamp) => this.cdp.send('Input.dispatchTouchEvent',
      { type, timestamp, touchPoints: type === 'touchEnd' ? [] : [{ x, y: ty, id: 2 }] });
    await send('touchStart', y, Date.now() / 1000);
    let last = 0;
    for (let i = 1; i <= 3; i++) {
      await sleep(16);
      last = Date.now() / 1000;
      await send('touchMove', y + dy * i / 3, last);
    }
    await sleep(late);
    await send('touchEnd', y + dy, last + 0.008);
  }
  // Waits until a log line contains `text`.
  async logged(text, timeoutMs = 5000) {
    const end = Date.now() + timeoutMs;
    while (!this.log.some((l) => l.includes(text))) {
      if (Date.now() > end) fail('the log never says "' + text + '"; it ends:\n  ' + this.log.slice(-10).join('\n  '));
      await sleep(100);
    }
  }
  shot(name) { return this.page.screenshot({ path: path.join(SHOTS, name) }); }
}

// --- the buttons, where the game says they are ---------------------------------------------------------
// The game's report of every button on the screen now (README: "Screens and their buttons"): the safe
// area and each zone, { name, x, y, width, height } in CSS pixels from the top-left corner.
async function zones(page) {
  const text = await page.evaluate(() => { Module._alleycraft_report(); return Module.gameReport; });
  const out = { safe: null, buttons: [] };
  for (const line of text.split('\n')) {
    const m = line.match(/^(.*) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+) (-?[\d.]+)$/);
    if (!m) continue;
    const zone = { name: m[1], x: +m[2], y: +m[3], width: +m[4], height: +m[5] };
    if (zone.name === 'safe') out.safe = zone;
    else out.buttons.push(zone);
  }
  return out;
}

// Waits until the button `name` is on the screen; its zone.
async function zoneOf(page, name, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const b = (await zones(page)).buttons.find((z) => z.name === name);
    if (b) return b;
    if (Date.now() > end) fail(`no "${name}" button on the screen; there are: ` +
                               (await zones(page)).buttons.map((z) => z.name).join(', '));
    await sleep(100);
  }
}

// Every button of the screen a fingertip (48 CSS px on its smaller side), 8 px or more from every
// other, inside the safe area, once the button `name` is on it; `screen` names it in the message.
// Returns the buttons' names.
async function expectFingerSized(page, screen, name) {
  await zoneOf(page, name);
  await sleep(300);   // the rest of the screen's buttons come with it
  // A screen is judged as it stands, not in a frame caught mid-change: a layout that still shows a
  // fault half a second later is the fault, one that settles was a frame between two layouts.
  let report = null, problems = [];
  for (let attempt = 0; attempt < 3; attempt++) {
    if (attempt) await sleep(500);
    report = await zones(page);
    for (let i = 0; i < 20 && !report.buttons.some((b) => b.name === name); i++) {
      await sleep(100);
      report = await zones(page);
    }
    problems = fingerProblems(report);
    if (!problems.length) break;
    console.log(`web: ${screen}: ${problems.join('; ')}; looking again`);
  }
  if (problems.length) fail(`${screen}: ` + problems.join('; ') + ' (the game reports: ' + JSON.stringify(report) + ')');
  return report.buttons.map((b) => b.name);
}

// What is wrong with one report's buttons: under a fingertip, outside the safe area, or too close.
function fingerProblems({ safe, buttons }) {
  const slack = 0.05, problems = [];
  if (!buttons.length) problems.push('no buttons');
  buttons.forEach((a, i) => {
    if (Math.min(a.width, a.height) < 48 - slack) problems.push(`${a.name} is ${a.width} x ${a.height}`);
    if (a.x < safe.x - slack || a.y < safe.y - slack || a.x + a.width > safe.x + safe.width + slack ||
        a.y + a.height > safe.y + safe.height + slack) problems.push(`${a.name} leaves the safe area`);
    for (const b of buttons.slice(i + 1)) {
      const dx = Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width));
      const dy = Math.max(b.y - (a.y + a.height), a.y - (b.y + b.height));
      if (Math.max(dx, dy) < 8 - slack) problems.push(`${a.name} and ${b.name} are ${Math.max(dx, dy).toFixed(1)} px apart`);
    }
  });
  return problems;
}

// --- the menu ------------------------------------------------------------------------------------------
const AD_CLOSE = [0.957, 0.908];   // the full-screen advertisement's close control, top right

async function press(p, name) {
  const seen = p.trace.length;
  // A button still fading in, or a screen still on its way, misses a tap: a player taps again.
  for (let i = 0; i < 10; i++) {
    const z = await zoneOf(p.page, name);
    await p.tap(z.x + z.width / 2, z.y + z.height / 2);
    const end = Date.now() + 1500;
    while (Date.now() < end) {
      if (p.trace.slice(seen).some((l) => l.includes(`buttonPress("${name}")`))) return;
      await sleep(100);
    }
  }
  fail(`the "${name}" button does not answer a tap`);
}

// The alley on two more phones' screens, for the eye (build-web/test-shots/): a 16:9 one and a
// 20:9 one with a notch. The picture fills each, with no bars, the controls at the safe area's corners.
async function otherPhones(browser, url) {
  for (const [width, height, ratio, insets] of [[667, 375, 2, null], [800, 360, 3, { left: 32, right: 32, top: 0, bottom: 16 }]]) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: ratio, isMobile: true,
                                               hasTouch: true, serviceWorkers: 'block' });
    const page = await context.newPage();
    if (insets) await (await context.newCDPSession(page)).send('Emulation.setSafeAreaInsetsOverride', { insets });
    await openPage(page, url + '?args=--alley+1');
    await page.waitForFunction((n) => alleycraft.frames > n, 150);
    await page.screenshot({ path: path.join(SHOTS, `match-${width}x${height}.png`) });
    await context.close();
  }
}

// Every screen's buttons on a 844 x 390 phone at pixel ratio 3 with a notch at each side and a home bar
// (the browser told the safe area's insets), read from the game: the loading screen, the main menu and
// each of its panels, the practice lane, a match and its pause panel. Screenshots of the match and the
// panel at the phone's corners go to build-web/test-shots/.
const NOTCHED = { left: 47, right: 47, top: 0, bottom: 21 };
async function fingerSizedEverywhere(browser, url) {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                             serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCHED });
  const p = new Page(page, cdp);
  const seen = [];
  const check = async (screen, name) => {
    seen.push(screen + ' (' + (await expectFingerSized(page, screen, name)).length + ')');
  };
  await p.open(url + '?args=--trace-events');
  const { safe } = await zones(page);
  if (Math.abs(safe.x - NOTCHED.left) > 0.5 || Math.abs(safe.height - (PHONE.height - NOTCHED.bottom)) > 0.5)
    fail('the game does not see the safe area the browser reports: ' + JSON.stringify(safe));
  await check('loading', 'Enter');
  await press(p, 'Enter');
  await check('main menu', 'Play');
  for (const [open, back, screen] of [['Options', 'OptionsBack', 'options'], ['Play', 'PlayBack', 'who plays'],
                                      ['AlleySelect', 'AlleyBack', 'alleys'], ['SinglePlayer', 'ConfigBack', 'quick game'],
                                      ['Multiplayer', 'LobbyBack', 'multiplayer'], ['Stats', 'StatsBack', 'stats']]) {
    await press(p, open);
    await check(screen, back);
    await press(p, back);
    await zoneOf(page, 'Play');
  }
  await press(p, 'Practice');
  await check('practice lane', 'Main Menu');
  await p.open(url + '?args=--alley+1+--trace-events');
  await check('match', 'Startpause');
  await sleep(1500);
  await p.shot('match-844x390-notched.png');
  await press(p, 'Startpause');
  await check('pause panel', 'PauseMainMenu');
  await p.shot('pause-844x390-notched.png');
  console.log('web: every button finger-sized, apart and inside the safe area at 844x390 ratio 3: ' + seen.join(', '));
  await context.close();
}

// The page's failures, each a plain sentence with a Retry button a finger can hit: no WebGL 2, a
// missing module (then Retry once it is back), a truncated one.
async function failures(browser, { server, url }) {
  const wasmBytes = fs.readFileSync(path.join(ROOT, 'build-web', 'alleycraft.wasm'));
  const cases = [
    { name: 'no WebGL 2', says: /no WebGL 2/, init: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : get.call(this, type, ...rest);
      };
    } },
    { name: 'missing module', says: /missing on the server \(HTTP 404\)/, retries: true,
      route: (r) => r.fulfill({ status: 404, body: 'not here' }) },
    { name: 'truncated module', says: /cut short|damaged or incomplete/,
      route: (r) => r.fulfill({ status: 200, contentType: 'application/wasm', body: wasmBytes.subarray(0, wasmBytes.length >> 1) }) },
  ];
  try {
    await fingerSizedEverywhere(browser, url);
    await otherPhones(browser, url);
    for (const c of cases) {
      const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                                                 serviceWorkers: 'block' });
      const page = await context.newPage();
      if (c.init) await page.addInitScript(c.init);
      if (c.route) await page.route('**/alleycraft.wasm', c.route);
      await page.goto(url);
      await page.waitForFunction(() => window.alleycraft && alleycraft.error, null, { timeout: 30000 });
      const seen = await page.evaluate(() => {
        const b = document.getElementById('retry').getBoundingClientRect();
        return { text: document.getElementById('status').textContent, button: [b.width, b.height],
                 shown: getComputedStyle(document.getElementById('retry')).display !== 'none' };
      });
      if (!c.says.test(seen.text)) fail(c.name + ': the page says "' + seen.text + '"');
      if (!seen.shown || seen.button[1] < 48 || seen.button[0] < 48) fail(c.name + ': no finger-sized Retry button');
      await page.screenshot({ path: path.join(SHOTS, 'failure-' + c.name.replace(/ /g, '-') + '.png') });
      if (c.retries) {
        await page.unroute('**/alleycraft.wasm');
        await Promise.all([page.waitForNavigation(), page.click('#retry')]);
        await page.waitForFunction(() => window.alleycraft && (alleycraft.firstFrame > 0 || alleycraft.error), null, { timeout: 90000 });
        const error = await page.evaluate(() => alleycraft.error);
        if (error) fail(c.name + ': after Retry the page says "' + error + '"');
      }
      await context.close();
    }
    console.log('web: failures: ' + cases.map((c) => c.name).join(', ') + ' each say so with a Retry button');
    await withoutStorage(browser, url);
  } finally {
    server.kill();
  }
}

// A browser that keeps no IndexedDB for the page (private browsing in some): the game starts and plays,
// and the log says why no history is kept.
async function withoutStorage(browser, url) {
  const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
                                             serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
  });
  const p = new Page(page, null);
  await p.open(url);
  await page.waitForFunction(() => alleycraft.frames > 30);
  await p.logged('history.sqlite: the browser keeps no data for this page (private browsing?)');
  if (!/private browsing/.test(await page.evaluate(() => alleycraft.storage))) fail('the page says it keeps its folder');
  await p.logged('games are not kept');
  await context.close();
  console.log('web: without IndexedDB the game plays and says no history is kept');
}

// From the loading screen to a solo match in alley 1, by taps, with the computer's level changed on the
// way (the stored choice the reload looks for).
async function startSoloMatch(p, url) {
  await p.open(url + '?args=--trace-events+--pace+quick');
  await p.shot('phone.png');
  await press(p, 'Enter');
  await sleep(500);
  await p.shot('menu.png');
  await press(p, 'Options');
  await press(p, 'AIToggle');
  await sleep(300);
  await p.shot('options.png');
  // The phone's back button on a panel leads back to the main one; the page stays.
  const address = p.page.url();
  await p.page.goBack();
  await p.event(/buttonPress\("OptionsBack"\)/, 'the options left by the back button', 10000);
  if (p.page.url() !== address) fail('the back button in the options left the game for ' + p.page.url());
  await press(p, 'Play');
  await press(p, 'PlayStart');
  // An advertisement that has loaded comes first; its close control lets the match start.
  for (let i = 0; i < 5; i++) {
    try {
      await p.event(/connect\(true, 1, 1, 0\)/, 'solo match started', 2500);
      return;
    } catch (e) {
      if (i === 0) await p.shot('advertisement.png');
      await p.tap(AD_CLOSE[0] * PHONE.width, (1 - AD_CLOSE[1]) * PHONE.height);
    }
  }
  await p.event(/connect\(true, 1, 1, 0\)/, 'solo match started', 2500);
}

async function main() {
  fs.mkdirSync(SHOTS, { recursive: true });
  const { server, url } = await serve();
  const browser = await launch();
  let p = null;
  try {
    const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: RATIO, isMobile: true, hasTouch: true });
    const page = await context.newPage();
    p = new Page(page, await context.newCDPSession(page));

    await startSoloMatch(p, url);
    const looks = await page.evaluate(() => ({
      coarse: matchMedia('(pointer: coarse)').matches,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
      ratio: alleycraft.drawRatio,
      card: getComputedStyle(document.getElementById('turn')).display,
    }));
    if (!looks.coarse) fail('the phone viewport does not report a coarse pointer');
    // The drawing buffer: the CSS size times the drawing ratio, which is the pixel ratio capped at 2 and
    // lower while the software renderer's frames run long, but never under one pixel per CSS pixel.
    if (!(looks.ratio >= 1 && looks.ratio <= Math.min(RATIO, 2)) ||
        Math.abs(looks.canvas[0] - PHONE.width * looks.ratio) > 1 || Math.abs(looks.canvas[1] - PHONE.height * looks.ratio) > 1)
      fail('the canvas draws ' + looks.canvas.join('x') + ' pixels at a drawing ratio of ' + looks.ratio);
    if (looks.card !== 'none') fail('the "turn your phone" card shows in landscape');

    // Upright, the card covers the game and the loop rests; turned back, both come back.
    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await page.waitForFunction(() => alleycraft.paused && getComputedStyle(document.getElementById('turn')).display === 'flex');
    await p.shot('portrait.png');
    await page.setViewportSize(PHONE);
    await page.waitForFunction(() => !alleycraft.paused && document.getElementById('canvas').width > 390 * 2);

    // Hidden (headless chromium never hides a page itself, so the page is told so), the game stops.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const stopped = await page.evaluate(() => alleycraft.frames);
    await sleep(1000);
    if (!(await page.evaluate(() => alleycraft.paused)) || (await page.evaluate(() => alleycraft.frames)) > stopped + 1)
      fail('the game goes on while the page is hidden');
    await setHidden(false);
    await page.waitForFunction((n) => !alleycraft.paused && alleycraft.frames > n + 2, stopped);

    await p.event(/setActiveBall\(/, 'ball set for the first player');
    await sleep(1500);   // the camera settles behind the ball
    const before = findBall(await page.screenshot());
    await p.drag(before.x, before.y, before.x + 80, before.y, 700, 14);
    await sleep(700);
    const after = findBall(await page.screenshot());
    if (!(after.x - before.x > 20)) fail(`the slide did not move the ball (x ${before.x.toFixed(0)} -> ${after.x.toFixed(0)})`);

    // A flick whose finger stops for 40 ms before the lift throws nothing and says why.
    const throws = () => p.trace.filter((l) => l.includes('fireBall()')).length;
    await p.gesture(after.x, after.y, -144, { moves: 4, hold: 40 });
    await p.logged('hint: Keep your finger moving as you let go');
    await sleep(300);
    if (throws() !== 0) fail('a flick that rested before the lift was thrown');
    await p.shot('rested-flick.png');
    // The same flick with the browser delivering nothing for two frames on the way is thrown. A
    // refused one (the trace says why) may be tried again, as a player would.
    let tries = 0, firstThrow = 0;
    for (;;) {
      ++tries;
      await p.gesture(after.x, after.y, -144, { moves: 4, gap: 2 });
      try {
        await p.event(/fireBall\(\)/, 'throw after the flick with a gap', 4000);
        firstThrow = p.trace.length;
        break;
      } catch (e) {
        console.log('web: flick ' + tries + ' was not taken; the log ends:\n  ' + p.log.slice(-3).join('\n  '));
        if (tries === 3) throw e;
      }
    }
    const [, pins, gutter] = (await p.event(/setScore\(0, 1, (\d+), (true|false), 0\)/, 'first ball scored', 60000)).map(String);
    const count = Number(pins);
    if (!(count >= 0 && count <= 10)) fail('the first ball knocked down ' + pins + ' pins');
    const mark = count === 10 ? 'X' : String(count);
    const title = count === 10 ? 'Strike!' : count === 0 && gutter === 'true' ? 'Gutter Ball!' : count + ' Pins!';
    await p.event(new RegExp('showTitleCard\\("' + title.replace('!', '\\!') + '"\\)'), 'title "' + title + '"', 5000);
    await sleep(800);
    await p.shot('match.png');

    // The second ball: a quick flick after resting 0.4 s on the ball is thrown (its time runs from
    // where the finger left its rest).
    await p.event(/resetPlayer\(/, 'ball back for the second throw', 60000, firstThrow);
    await page.waitForFunction((n) => alleycraft.frames > n + 90, await page.evaluate(() => alleycraft.frames));
    let second = 0;
    for (;;) {
      ++second;
      await p.gesture(after.x, after.y, -144, { rest: 400, moves: 3 });
      const end = Date.now() + 4000;
      while (throws() < 2 && Date.now() < end) await sleep(100);
      if (throws() >= 2) break;
      console.log('web: flick after a rest ' + second + ' was not taken; the log ends:\n  ' + p.log.slice(-3).join('\n  '));
      if (second === 3) fail('a quick flick after resting on the ball is not thrown');
    }

    // The third ball: a lift the page hands over 45 ms after the last move, stamped 8 ms after it, is
    // thrown: rest is judged from the DOM's stamps (by the handling times it would be a rest, refused
    // with its hint).
    await p.event(/resetPlayer\(/, 'ball back for the third throw', 60000, p.trace.length);
    await page.waitForFunction((n) => alleycraft.frames > n + 90, await page.evaluate(() => alleycraft.frames));
    let stampedTries = 0;
    for (;;) {
      ++stampedTries;
      await p.stampedFlick(after.x, after.y, -144, 45);
      const end = Date.now() + 4000;
      while (throws() < 3 && Date.now() < end) await sleep(100);
      if (throws() >= 3) break;
      console.log('web: stamped flick ' + stampedTries + ' was not taken; the log ends:\n  ' + p.log.slice(-3).join('\n  '));
      if (stampedTries === 3) fail('a flick lifted late by the page but stamped on time is not thrown');
    }

    // The back button during the match opens the pause panel (its veil darkens the lane beside it,
    // left of the panel: the touch layout's wider panel covers the middle)
    // and the page stays.
    const address = page.url();
    const lit = patch(await page.screenshot(), 0.15, 0.8);
    await page.goBack();
    await sleep(800);
    const heapMB = await page.evaluate(() => Module.HEAP8.length / 1048576);
    console.log(`web: the module's heap after two balls at pixel ratio ${RATIO}: ${heapMB.toFixed(0)} MB`);
    const veiled = patch(await page.screenshot({ path: path.join(SHOTS, 'back-button.png') }), 0.15, 0.8);
    if (page.url() !== address) fail('the back button left the game for ' + page.url());
    if (!(veiled < 0.8 * lit)) fail(`the back button did not open the pause panel (lane ${lit.toFixed(0)} -> ${veiled.toFixed(0)})`);

    // Back again closes the panel. The stored choice reaches IndexedDB and the page is kept offline.
    await page.goBack();
    await page.waitForFunction(() => alleycraft.settingsSyncs > 0 && alleycraft.offlineReady, null, { timeout: 20000 });
    // A whole match is kept in the history: the bot plays one out at four times the game's speed (a
    // match by flicks in real time takes three minutes), its history the page's own file, whose commit
    // reaches IndexedDB. The page is busy until the match is over and draws no frame of its own.
    const playedFrom = Date.now();
    p.trace.length = 0;
    await page.goto(url + '?args=--autoplay+--from-menu+--matches+1+--opponent+solo+--alley+1+--seed+1+--pace+quick+' +
                    '--game-speed+4+--no-ads+--trace-events+--history+' + HISTORY);
    await page.waitForFunction(() => alleycraft.error || (alleycraft.commits > 1 && alleycraft.storedCommits === alleycraft.commits),
                               null, { timeout: 240000, polling: 500 });
    const autoplayError = await page.evaluate(() => alleycraft.error);
    if (autoplayError) fail('the page stopped during the autoplayed match: ' + autoplayError);
    await p.event(/gameover\(true\)/, 'the end of the autoplayed match', 10000);
    const balls = p.trace.filter((l) => l.includes('fireBall()')).length;
    console.log(`web: the bot played a match of ${balls} balls out in ${((Date.now() - playedFrom) / 1000).toFixed(0)} s`);
    // The results stay up, live: their buttons are a fingertip each and apart.
    const resultButtons = await expectFingerSized(page, 'results', 'Restart');
    await p.shot('results.png');

    // With the server gone, the page comes from its offline copy and reads the choice back.
    server.kill();
    await p.open(url + '?args=--trace-events');
    await page.waitForFunction((n) => alleycraft.frames > n, 30);
    const stored = await page.evaluate((file) => {
      try { return JSON.parse(Module.FS.readFile(file, { encoding: 'utf8' })); } catch (e) { return String(e); }
    }, SETTINGS);
    if (typeof stored !== 'object' || stored.AIDifficultyX !== 2)
      fail('after a reload the settings hold ' + JSON.stringify(stored) + ', not the computer made "Hard"');
    // The Stats panel reads the match back from the history the page kept.
    await press(p, 'Enter');
    await press(p, 'Stats');
    await p.logged('STATS: 1 game shown');
    await sleep(300);
    await p.shot('stats.png');
    // A second tab of the game stores nothing (its older copy would overwrite this one's matches)
    // and says so; it plays all the same.
    const otherTab = new Page(await context.newPage(), null);
    await otherTab.open(url);
    await otherTab.page.waitForFunction(() => alleycraft.frames > 30);
    await otherTab.logged('history.sqlite: the game is open in another tab, which keeps the settings and the history');
    await otherTab.page.close();

    // A history file found damaged at the start is kept aside and a new one started, the screen says so,
    // and the game plays.
    const syncs = await page.evaluate(() => alleycraft.settingsSyncs);
    await page.evaluate((file) => Module.FS.writeFile(file, 'not a database: a damaged history file'), HISTORY);
    await page.waitForFunction((n) => alleycraft.settingsSyncs > n, syncs);
    await p.open(url + '?args=--trace-events');
    await p.logged(HISTORY + ' is damaged', 20000);
    await p.logged('notice: The history was damaged: it is kept aside and a new one is started.', 10000);
    const folder = await page.evaluate((dir) => Module.FS.readdir(dir), path.posix.dirname(HISTORY));
    if (!folder.some((f) => f.startsWith('history.sqlite.damaged-')) || !folder.includes('history.sqlite'))
      fail('the damaged history was not kept aside beside a new one: the folder holds ' + folder.join(', '));
    // Then IndexedDB runs out of room: the browser aborts the store as it commits, as a full quota does.
    // The game says so on the screen and plays on.
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put, doomed = new WeakSet();
      IDBObjectStore.prototype.put = function (...args) {
        const t = this.transaction;
        if (doomed.has(t)) return {};   // aborting: nothing more reaches it
        doomed.add(t);
        const request = put.apply(this, args);
        Object.defineProperty(t, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
        t.abort();
        return request;
      };
    });
    await press(p, 'Enter');
    await press(p, 'Options');
    await press(p, 'AIToggle');   // a stored choice: the folder is stored again
    await p.logged('notice: Storage full: no history is kept on this device.', 10000);
    await sleep(300);
    await p.shot('storage-full.png');
    await press(p, 'OptionsBack');

    console.log(`web: page plays: first mark "${mark}" (${pins} pins) after ${tries} flick(s), slide moved the ball ` +
                `${(after.x - before.x).toFixed(0)} px, a rested flick refused with its hint, a flick after a rest ` +
                `thrown, a late-handled lift thrown by its DOM stamp (${stampedTries} tries), the back button pauses, ` +
                `a match of ${balls} balls autoplayed and kept, its results' buttons (${resultButtons.join(', ')}) ` +
                `finger-sized, offline reload plays with the settings and the history kept, a damaged history kept ` +
                `aside, a full store told in the game`);
    await context.close();
    await failures(browser, await serve());
  } catch (e) {
    if (p) await p.shot('failure.png').catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error('web: FAILED: ' + e.message);
  process.exit(1);
});
