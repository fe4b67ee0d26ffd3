// The web edition's figures in the machine's Chromium, against the built folder on loopback:
// bytes of a cold load (gzip, as the server sends them), time from navigation to the first
// reading (cold and from the service worker's copies), opening the module and loading 起名's
// tables, one read (from the file, and from memory) and a top-100 suggest.
//   node bench/web_figures.mjs            (after scripts/serve-web.sh or cmake --build --preset web)
import { startBrowser } from "../tests/web/browser/browser.mjs";

const kSharedName = "#read?s=%E6%9D%8E&g=%E5%B0%8F%E9%BE%99"; // 李小龙

// Milliseconds from the navigation's start to the report of the name in the fragment.
async function navigationToReading(page, url) {
  await page.goto(url, { waitUntil: "commit" });
  await page.waitForFunction(() => document.querySelector("#report").textContent.startsWith("李小龙"), null, {
    polling: "raf",
  });
  return page.evaluate(() => performance.now());
}

function kib(bytes) {
  return `${(bytes / 1024).toFixed(0)} KiB`;
}

const browser = await startBrowser();
try {
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  const sent = browser.site.sent;

  const cold = await navigationToReading(page, browser.site.url + kSharedName);
  const coldBytes = sent.bytes;
  const coldFiles = [...sent.requests];
  await page.evaluate(() => navigator.serviceWorker.ready);
  const warm = [];
  for (let i = 0; i < 5; ++i) warm.push(await navigationToReading(page, browser.site.url + kSharedName));

  // The module on the page's own thread, as the worker runs it: reads from the file until 起名's
  // tables are loaded, from memory after.
  const core = await page.evaluate(async () => {
    const module = await import("./wuge.mjs");
    const bytes = new Uint8Array(await (await fetch(module.dataFileName)).arrayBuffer());
    let start = performance.now();
    const wuge = await module.createWuge(bytes);
    const createMillis = performance.now() - start;
    // 起名's data and the whole core, which from then on answers the readings too.
    await wuge.addNamingData(new Uint8Array(await (await fetch(module.namingDataFileName)).arrayBuffer()));
    const names = [["李", "小龙"], ["王", "芳"], ["欧阳", "明华"], ["张", "伟"], ["司马", "光"], ["陈", "静怡"]];
    const timeReads = (count) => {
      const begin = performance.now();
      for (let i = 0; i < count; ++i) {
        const [s, g] = names[i % names.length];
        wuge.read(s, g, { rules: "program" });
      }
      return ((performance.now() - begin) * 1000) / count;
    };
    timeReads(2000); // warm-up
    const fileReadMicros = Math.min(timeReads(20000), timeReads(20000));
    start = performance.now();
    wuge.prepareSuggestions();
    const prepareMillis = performance.now() - start;
    timeReads(2000);
    const readMicros = Math.min(timeReads(20000), timeReads(20000));
    const surnames = ["李", "王", "张", "欧阳", "陈"];
    surnames.forEach((surname) => wuge.suggest({ surname, top: 100 })); // warm-up
    const suggestMillis = surnames.map((surname) => {
      const begin = performance.now();
      for (let i = 0; i < 5; ++i) wuge.suggest({ surname, top: 100 });
      return (performance.now() - begin) / 5;
    });
    return { createMillis, fileReadMicros, prepareMillis, readMicros, suggestMillis, surnames };
  });

  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  console.log(`Chromium ${browser.context.browser()?.version() ?? ""}, folder served on loopback with gzip`);
  console.log(`cold load until the first reading: ${kib(coldBytes)} in ${coldFiles.length} responses (${coldFiles.join(" ")})`);
  console.log(`navigation to the first reading: cold ${cold.toFixed(0)} ms, again (service worker) median ${median(warm).toFixed(0)} ms`);
  console.log(`createWuge (open the file for readings): ${core.createMillis.toFixed(0)} ms; ` +
    `loading 起名's tables: ${core.prepareMillis.toFixed(0)} ms`);
  console.log(`read after warm-up: ${core.fileReadMicros.toFixed(1)} µs from the file, ` +
    `${core.readMicros.toFixed(1)} µs once 起名's tables are in memory`);
  console.log(
    `top-100 suggest: ${core.surnames.map((s, i) => `${s} ${core.suggestMillis[i].toFixed(1)} ms`).join(", ")}`,
  );
} finally {
  await browser.close();
}
