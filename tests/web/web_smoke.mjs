// The web build's smoke test: headless Chromium opens the page from a local server, the level bot plays level 1 for
// 20 game seconds, and the run report comes back through the page's console. Fails on any console error, uncaught
// exception or failed load, on a run that ended in an error, and when no report comes within the time limit.
// Saves a screenshot of the page at the end. Exit 77 (skipped) when there is no web build.
//
//   node web_smoke.mjs WEB_DIR OUT_DIR [--seconds S] [--timeout S] [--chromium PATH]
//     [--size WxH (the page's size, 1280x720 by default)]
import { spawn } from "node:child_process";
import { createReadStream, existsSync, mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import { openSocket } from "./devtools_socket.mjs";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 ? argv.splice(i, 2)[1] : fallback;
};
const gameSeconds = Number(option("--seconds", "20"));
const timeoutSeconds = Number(option("--timeout", "120"));
const chromium = option("--chromium", "chromium");
const [width, height] = option("--size", "1280x720").split("x").map(Number);
const [webDir, outDir] = argv;
if (!webDir || !outDir) {
  console.error("usage: web_smoke.mjs WEB_DIR OUT_DIR [--seconds S] [--timeout S] [--chromium PATH]");
  process.exit(2);
}
if (!existsSync(join(webDir, "street-cricket.html"))) {
  console.log(`web smoke: no web build in ${webDir} (make web): skipped`);
  process.exit(77);
}
mkdirSync(outDir, { recursive: true });

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  const file = join(webDir, path);
  if (!file.startsWith(normalize(webDir)) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
  createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
const pageUrl = `http://127.0.0.1:${server.address().port}/street-cricket.html` +
  `?autoplay&level=1&seconds=${gameSeconds}&report=/tmp/run-report.json`;

const profile = mkdtempSync(join(tmpdir(), "street-cricket-web-smoke-"));
const browser = spawn(chromium, [
  "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-gpu-sandbox",
  "--use-angle=swiftshader", "--enable-unsafe-swiftshader", `--window-size=${width},${height}`, "--mute-audio",
  "--autoplay-policy=no-user-gesture-required", `--user-data-dir=${profile}`, "--remote-debugging-port=0", "about:blank",
], { stdio: ["ignore", "ignore", "pipe"] });

const failures = [];
let finished = false;
function finish(code) {
  if (finished) return;
  finished = true;
  browser.kill("SIGKILL");
  server.close();
  try { rmSync(profile, { recursive: true, force: true }); } catch {}
  for (const f of failures) console.error("web smoke: FAIL: " + f);
  process.exit(code ?? (failures.length ? 1 : 0));
}
setTimeout(() => { failures.push(`no run report within ${timeoutSeconds} s`); finish(1); }, timeoutSeconds * 1000);
browser.on("exit", (code) => { if (!finished) { failures.push(`chromium exited (${code})`); finish(1); } });
browser.on("error", (e) => { failures.push(`cannot start ${chromium}: ${e.message}`); finish(1); });

const wsUrl = await new Promise((ok) => {
  let text = "";
  browser.stderr.on("data", (chunk) => {
    text += chunk;
    const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (m) ok(m[1]);
  });
});
const devtoolsPort = new URL(wsUrl).port;
const targets = await (await fetch(`http://127.0.0.1:${devtoolsPort}/json/list`)).json();
const page = targets.find((t) => t.type === "page");
const ws = await openSocket(page.webSocketDebuggerUrl);
let nextId = 1;
const waiting = new Map();
const send = (method, params = {}) => new Promise((ok) => {
  const id = nextId++;
  waiting.set(id, ok);
  ws.send(JSON.stringify({ id, method, params }));
});

const started = Date.now();
ws.onmessage = async (data) => {
  const msg = JSON.parse(data);
  if (msg.id && waiting.has(msg.id)) {
    waiting.get(msg.id)(msg.result ?? msg.error);
    waiting.delete(msg.id);
    return;
  }
  if (msg.method === "Runtime.consoleAPICalled") {
    const text = msg.params.args.map((a) => a.value ?? a.description ?? "").join(" ");
    if (msg.params.type === "error" || msg.params.type === "assert") {
      failures.push("console error: " + text);
      // The page's own word that the run is over (a bad option, a failed load): no report is coming.
      if (text.startsWith("street-cricket: ")) setTimeout(() => finish(), 500);
    }
    else if (msg.params.type === "warning") console.log("web smoke: console warning: " + text);
    else if (text.startsWith("street-cricket report: ")) await takeReport(text.slice("street-cricket report: ".length));
    else if (text.startsWith("street-cricket: first frame")) {
      console.log(`web smoke: ${text}`);
      firstFrame = await displayFrames();
    }
  } else if (msg.method === "Runtime.exceptionThrown") {
    const d = msg.params.exceptionDetails;
    failures.push("uncaught exception: " + (d.exception?.description ?? d.text));
  } else if (msg.method === "Log.entryAdded") {
    const e = msg.params.entry;
    if (e.level === "error") failures.push(`browser error (${e.source}): ${e.text} ${e.url ?? ""}`);
    else if (e.level === "warning") console.log(`web smoke: browser warning (${e.source}): ${e.text}`);
  }
};

let firstFrame = null;
async function displayFrames() {
  const r = await send("Runtime.evaluate", { returnByValue: true,
    expression: "({frames: window.streetCricketDisplayFrames, ms: performance.now()})" });
  return r?.result?.value?.frames !== undefined ? r.result.value : null;
}

async function takeReport(text) {
  let report;
  try {
    report = JSON.parse(text);
  } catch (e) {
    failures.push("the run report is not JSON: " + e.message);
    return finish(1);
  }
  writeFileSync(join(outDir, "web-run-report.json"), JSON.stringify(report, null, 2) + "\n");
  const shot = await send("Page.captureScreenshot", { format: "png" });
  if (shot?.data) writeFileSync(join(outDir, "web-smoke.png"), Buffer.from(shot.data, "base64"));
  else failures.push("no screenshot");
  // The browser's frame rate while the game ran (its frame callbacks, which pace the game's frames).
  const last = await displayFrames();
  if (firstFrame && last) {
    const fps = (last.frames - firstFrame.frames) / ((last.ms - firstFrame.ms) / 1000);
    console.log(`web smoke: ${fps.toFixed(1)} display frames a second at ${width}x${height}`);
  }
  const rounds = Array.isArray(report.rounds) ? report.rounds.length : 0;
  console.log(`web smoke: exit "${report.exit}", ${report.frames} frames, ${Number(report.seconds).toFixed(1)} game s, ` +
    `${rounds} round(s), ${((Date.now() - started) / 1000).toFixed(1)} s wall; screenshot ${join(outDir, "web-smoke.png")}`);
  if (report.error) failures.push("the run ended with an error: " + report.error);
  // The progress must have reached IndexedDB (the page's file system mirror) to survive a reload.
  const stored = await send("Runtime.evaluate", { awaitPromise: true, returnByValue: true, expression: `
    new Promise((done) => {
      const open = indexedDB.open("/data");
      open.onerror = () => done([]);
      open.onsuccess = () => {
        const keys = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").getAllKeys();
        keys.onsuccess = () => done(keys.result);
        keys.onerror = () => done([]);
      };
    })` });
  const files = stored?.result?.value ?? [];
  if (!files.includes("/data/store.sqlite")) failures.push("the store is not in IndexedDB (files: " + files.join(", ") + ")");
  if (report.exit !== "seconds") failures.push(`the run ended by "${report.exit}", not after ${gameSeconds} game seconds`);
  // Let a late error of the last frame reach the console before judging.
  setTimeout(() => finish(), 500);
}

await send("Runtime.enable");
await send("Log.enable");
await send("Page.enable");
await send("Page.addScriptToEvaluateOnNewDocument", { source: `
  window.streetCricketDisplayFrames = 0;
  (function tick() { window.streetCricketDisplayFrames++; requestAnimationFrame(tick); })();` });
// The page has the size asked for, whatever the headless window's own frame takes off it.
await send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
await send("Page.navigate", { url: pageUrl });
