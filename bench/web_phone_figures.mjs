// The web edition on a mid-range phone over a slow network, as Chrome's DevTools emulate one:
// CPU × 4 slower, 150 ms latency, 1.6 Mbit/s down and 750 kbit/s up (CDP throttling), a
// 390 × 844 screen. Prints the bytes a cold shared link downloads before its reading shows, the
// time to that reading cold (a fresh profile each run), warm from the service worker's copies
// while the server stalls, and the time of a cold shared link of 起名 to its first list.
//   node bench/web_phone_figures.mjs [RUNS]        (after cmake --build --preset web)
import { startBrowser } from "../tests/web/browser/browser.mjs";

const runs = Number(process.argv[2] ?? 3);
const kSharedName = "#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99"; // 李小龙
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function throttle(page, context) {
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false,
    latency: 150,
    downloadThroughput: (1.6 * 1024 * 1024) / 8,
    uploadThroughput: (750 * 1024) / 8,
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  return cdp;
}

// Milliseconds from the navigation's start to the report of the name in the fragment.
async function navigationToReading(page, url) {
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"), null, {
    polling: "raf",
    timeout: 120000,
  });
  return page.evaluate(() => performance.now());
}

// What only 起名 needs, asked for once a reading can be made: its data and the whole core.
const kNamingFiles = ["wugeshu-naming.sqlite", "wuge-full.mjs", "wuge-full.wasm"];

// Milliseconds from the navigation's start to the first row of 起名's list for the surname 李.
async function navigationToList(page, url) {
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForSelector("#suggestions li[data-name]", { timeout: 120000 });
  return page.evaluate(() => performance.now());
}
const kSharedList = "#suggest?s=%E6%9D%8E"; // 起名 for 李

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const seconds = (ms) => `${(ms / 1000).toFixed(2)} s`;

const cold = [];
const warm = [];
const coldList = [];
let bytesBefore = 0;
let before = [];
for (let run = 0; run < runs; ++run) {
  const browser = await startBrowser(undefined, kPhone);
  try {
    const page = browser.context.pages()[0] ?? (await browser.context.newPage());
    await throttle(page, browser.context);
    cold.push(await navigationToReading(page, browser.site.url + kSharedName));
    // What the first reading waits for: every response so far but 起名's files, which the page
    // asks for once a reading can be made and which may be on their way already.
    before = browser.site.sent.bodies.filter(([file]) => !kNamingFiles.some((f) => file.endsWith(f)));
    bytesBefore = before.reduce((sum, [, bytes]) => sum + bytes, 0);
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
      }
    });
    await page.waitForTimeout(1000); // the worker's copies are written
    await page.goto("about:blank"); // a new load, not a move within the page
    browser.site.stall(true);
    warm.push(await navigationToReading(page, browser.site.url + kSharedName));
    browser.site.stall(false);
  } finally {
    await browser.close();
  }
  const fresh = await startBrowser(undefined, kPhone);
  try {
    const page = fresh.context.pages()[0] ?? (await fresh.context.newPage());
    await throttle(page, fresh.context);
    coldList.push(await navigationToList(page, fresh.site.url + kSharedList));
  } finally {
    await fresh.close();
  }
}
console.log(`phone profile (CPU × 4, 150 ms, 1.6 Mbit/s), ${runs} runs`);
console.log(`  bytes the first reading waits for (gzip): ${(bytesBefore / 1000).toFixed(0)} kB`);
for (const [file, bytes] of before) console.log(`    ${file} ${(bytes / 1000).toFixed(1)} kB`);
console.log(`  cold shared link to its reading: median ${seconds(median(cold))} ` +
  `(${cold.map(seconds).join(", ")})`);
console.log(`  cold shared link of 起名 to its first list: median ${seconds(median(coldList))} ` +
  `(${coldList.map(seconds).join(", ")})`);
console.log(`  warm, server stalled: median ${seconds(median(warm))} (${warm.map(seconds).join(", ")})`);
