// Plays the browser build in headless Chromium at a phone's size, over the DevTools protocol
// (no npm package): loads the page, waits for the main menu, plays into the first-launch
// tutorial with a tap, reloads and finds the profile kept. Fails on any console error, uncaught
// exception, blank canvas or frame that never comes. Ends with "N passed, N failed".
//   node tools/web/test-web.mjs [build/web] [screenshot folder]
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, writeFileSync, mkdirSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve, normalize } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { DevToolsSocket } from './DevToolsSocket.mjs';

const root = resolve(process.argv[2] ?? 'build/web');
const shots = resolve(process.argv[3] ?? join(root, 'test-shots'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

let passed = 0;
let failed = 0;
const problems = [];
function check(name, ok, detail = '') {
  if (ok) { passed++; console.log(`ok   ${name}`); }
  else { failed++; console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`); }
}

// A static server for the build folder, on a free loopback port.
function serve() {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(root, path === '/' ? 'index.html' : path);
    if (!file.startsWith(root) || !existsSync(file)) { response.writeHead(404); response.end(); return; }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

function findChromium() {
  for (const name of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (name && existsSync(name)) return name;
  }
  throw new Error('chromium not found (set CHROMIUM)');
}

async function launch(profileDir) {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', '--remote-debugging-port=0', `--user-data-dir=${profileDir}`,
    '--autoplay-policy=no-user-gesture-required', 'about:blank'];
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  // Its own process group, so the test ends the browser's helper processes with it.
  const browser = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  browser.stderr.on('data', () => {});
  const portFile = join(profileDir, 'DevToolsActivePort');
  for (let i = 0; i < 200 && !existsSync(portFile); i++) await sleep(50);
  const port = readFileSync(portFile, 'utf8').split('\n')[0];
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((t) => t.type === 'page');
  return { browser, socketUrl: page.webSocketDebuggerUrl };
}

class Page {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.lines = [];
    this.listeners = [];
    socket.on('message', (text) => this.receive(JSON.parse(text)));
  }
  static async open(url) {
    return new Page(await DevToolsSocket.open(url));
  }
  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((done, fail) => this.waiting.set(id, { done, fail, method }));
  }
  receive(message) {
    if (message.id) {
      const waiter = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) waiter.fail(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.done(message.result);
      return;
    }
    if (message.method === 'Runtime.consoleAPICalled') {
      const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      this.lines.push(text);
      if (message.params.type === 'error' || /^\[error\]/.test(text)) problems.push('console: ' + text);
    } else if (message.method === 'Runtime.exceptionThrown') {
      const d = message.params.exceptionDetails;
      problems.push('exception: ' + (d.exception?.description ?? d.text));
    } else if (message.method === 'Log.entryAdded' && message.params.entry.level === 'error') {
      // The page asks for no favicon; the server's 404 for it is no fault of the game.
      if (!/favicon/.test(message.params.entry.url ?? '')) problems.push('log: ' + message.params.entry.text);
    }
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description ?? expression);
    return result.result.value;
  }
  async waitForLine(pattern, seconds, from = 0) {
    for (let waited = 0; waited < seconds * 1000; waited += 100) {
      const index = this.lines.findIndex((line, i) => i >= from && pattern.test(line));
      if (index >= 0) return index;
      await sleep(100);
    }
    return -1;
  }
  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const bytes = Buffer.from(data, 'base64');
    writeFileSync(join(shots, name), bytes);
    return bytes;
  }
  async tap(x, y) {
    const point = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(80);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// A frame of the game, not a cleared screen: a one-colour picture compresses to a few KB.
function looksDrawn(png) { return png.length > 20000; }

async function framesMove(page) {
  const before = await page.evaluate('window.quizraceFrames ?? 0');
  await sleep(1000);
  const after = await page.evaluate('window.quizraceFrames ?? 0');
  return after > before;
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve();
  const address = `http://127.0.0.1:${server.address().port}/index.html?log-level=debug`;
  const profileDir = mkdtempSync(join(tmpdir(), 'quizrace-chromium-'));
  const { browser, socketUrl } = await launch(profileDir);
  try {
    const page = await Page.open(socketUrl);
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', phone);
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });

    const started = Date.now();
    await page.send('Page.navigate', { url: address });
    const loading = await page.waitForLine(/scenes: loading "LoadingScene"/, 20);
    if (process.env.QR_WEB_DEBUG) console.log(page.lines.join("\n"), problems);
    check('the page starts the game at its loading scene', loading >= 0);
    if (loading >= 0) await page.screenshot('1-loading.png');
    const menu = await page.waitForLine(/scenes: loading "MainMenu"/, 60);
    check('the main menu comes', menu >= 0, 'no "MainMenu" line within 60 s');
    console.log(`     start to the menu: ${((Date.now() - started) / 1000).toFixed(2)} s`);
    await sleep(1500);
    const menuShot = await page.screenshot('2-menu.png');
    check('the menu is drawn (not a blank canvas)', looksDrawn(menuShot), `${menuShot.length} bytes`);
    check('frames keep coming', await framesMove(page));

    // A new profile plays the tutorial by itself; a tap on the left answer button answers.
    const tutorial = await page.waitForLine(/scenes: loading "GameSceneTutorial"/, 30, menu);
    check('the first launch starts the tutorial', tutorial >= 0);
    await sleep(3000);
    const framesBefore = await page.evaluate('window.quizraceFrames');
    await sleep(3000);
    const framesAfter = await page.evaluate('window.quizraceFrames');
    console.log(`     game scene frame: ${(3000 / Math.max(1, framesAfter - framesBefore)).toFixed(1)} ms`);
    await page.screenshot('3-tutorial-round.png');
    // The left answer button sits at the bottom of the screen, under the round slots.
    await page.tap(phone.width * 0.27, phone.height * 0.94);
    await sleep(2500);
    const roundShot = await page.screenshot('4-tutorial-answered.png');
    check('the tutorial round is drawn', looksDrawn(roundShot), `${roundShot.length} bytes`);
    let outcome = null;
    for (let waited = 0; waited < 80 && !outcome; waited++) {
      const analytics = await page.evaluate(`(() => { try { return FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; } })()`);
      outcome = /"event":"mission(Completed|Failed)"/.exec(analytics);
      if (!outcome) await sleep(500);
    }
    if (!outcome && process.env.QR_WEB_DEBUG) {
      console.log(await page.evaluate(`(() => { try { return FS.readdir('/data').join(' ') + '\\n' + FS.readFile('/data/analytics.jsonl', { encoding: 'utf8' }); } catch (e) { return String(e); } })()`));
    }
    check('the tap answers the round (its outcome is reported)', outcome !== null);
    await page.screenshot('5-tutorial-after-round.png');

    const saved = await page.evaluate(`(() => { try { return Array.from(FS.readFile('/data/VexoPlayerProp.dat')); } catch (e) { return null; } })()`);
    check('the profile is saved in the page', Array.isArray(saved) && saved.length > 0);
    // Written back to IndexedDB before the reload, as leaving the page does.
    await page.evaluate('new Promise((done) => FS.syncfs(false, () => done(true)))');
    const linesBefore = page.lines.length;
    await page.send('Page.reload');
    const again = await page.waitForLine(/scenes: loading "MainMenu"/, 60, linesBefore);
    check('the menu comes again after a reload', again >= 0);
    const kept = await page.evaluate(`(() => { try { return Array.from(FS.readFile('/data/VexoPlayerProp.dat')); } catch (e) { return null; } })()`);
    check('the reload finds the profile kept', Array.isArray(kept) && Array.isArray(saved) && kept.length > 0,
          kept ? `${kept.length} bytes` : 'no progress file after the reload');

    // The built-in player in the page: its JSON lines on the console, as on the command line.
    const linesBeforeAutoplay = page.lines.length;
    const base = address.replace(/\?.*$/, '');
    await page.send('Page.navigate', { url: `${base}?autoplay=leagues&stages=1&seed=3&log-level=warn` });
    const stageLine = await page.waitForLine(/^\{"event":"stage","mode":"LeaguesMode"/, 120, linesBeforeAutoplay);
    check('?autoplay=leagues&stages=1 plays a league stage and prints its stage line', stageLine >= 0);
    if (stageLine >= 0) console.log(`     ${page.lines[stageLine]}`);

    // The profile the built-in player left (stored as leaving the page stores it): the menu's
    // PLAY goes to a league round, its BONUS to a bonus level.
    // The first visit after the tutorial asks for the player's name; its OK keeps "You".
    let nameAsked = true;
    for (const [button, x, y, scene, shot] of [
      ['PLAY', 0.5, 0.743, /scenes: loading "GameScene(?!Tutorial|Bonus)[A-Za-z]+"/, '6-league-round.png'],
      ['BONUS', 0.705, 0.829, /scenes: loading "GameSceneBonus[A-Za-z]*"/, '7-bonus-level.png'],
    ]) {
      const from = page.lines.length;
      await page.send('Page.navigate', { url: address });
      const menuAgain = await page.waitForLine(/scenes: loading "MainMenu"/, 60, from);
      await sleep(2500);
      if (nameAsked) {
        await page.screenshot('menu-name-panel.png');
        await page.tap(phone.width * 0.5, phone.height * 0.539);
        await sleep(1500);
        nameAsked = false;
      }
      await page.screenshot(`menu-before-${button.toLowerCase()}.png`);
      await page.tap(phone.width * x, phone.height * y);
      let loaded = menuAgain >= 0 ? await page.waitForLine(scene, 4, from) : -1;
      if (loaded < 0 && menuAgain >= 0) {
        // PLAY shows an interstitial first (the simulated advertisement): its CLOSE goes on.
        await page.screenshot(`advertisement-before-${button.toLowerCase()}.png`);
        await page.tap(phone.width * 0.5, phone.height * 0.68);
        loaded = await page.waitForLine(scene, 40, from);
      }
      check(`the menu's ${button} opens its game scene`, loaded >= 0,
            loaded < 0 ? page.lines.slice(from).filter((l) => /scenes:/.test(l)).join(', ') : '');
      if (loaded >= 0) {
        await sleep(9000);
        const shotBytes = await page.screenshot(shot);
        check(`the ${button} scene is drawn`, looksDrawn(shotBytes), `${shotBytes.length} bytes`);
      }
    }
    check('no console error or uncaught exception', problems.length === 0, problems.slice(0, 5).join(' | '));
  } finally {
    const exited = new Promise((done) => browser.once('exit', done));
    try { process.kill(-browser.pid, 'SIGKILL'); } catch { browser.kill('SIGKILL'); }
    await exited;
    await sleep(300);
    server.close();
    rmSync(profileDir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAIL ${error.message}`);
  console.log(`${passed} passed, ${failed + 1} failed`);
  process.exit(1);
});
