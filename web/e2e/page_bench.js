// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's benchmark, in headless Chromium: its first complete picture (the window shown in
// its fonts) against a static page of the same window, the same size and the same controls in the
// same browser, as a ratio of medians; the bytes that a first visit transfers, compressed with
// gzip as a web server would; and the memory that the page holds.
// node web/e2e/page_bench.js [runs]   (NODE_PATH and the sites as for the end-to-end tests)
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("./harness.js");

const site = process.env.FRACTION_DRILL_WEB_SITE;
const runs = Number(process.argv[2] || 15);

// The floor: the window's surface and its controls as plain HTML, in the browser's own font.
function staticPage() {
  const controls = h.facts.controls
    .map((c) => {
      const [left, top, width, height] = c.place;
      const tag = { button: "button", box: "input", caption: "div" }[c.kind];
      const style = `position:absolute;left:${left}px;top:${top}px;width:${width}px;height:${height}px`;
      return c.kind === "box" ? `<input style="${style}">` : `<${tag} style="${style}">${c.caption}</${tag}>`;
    })
    .join("\n");
  const [width, height] = h.facts.client_size;
  return `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>${h.facts.title}</title></head>
<body style="margin:0;background:#6d6d6d"><div id="Form1" class="shown" style="position:relative;width:${width}px;height:${height}px;background:rgb(255,255,192)">
${controls}</div></body></html>`;
}

async function serveCompressed() {
  let transferred = 0;
  const floor = Buffer.from(staticPage());
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    let body;
    let type = "text/html; charset=utf-8";
    if (url.pathname === "/floor.html") {
      body = floor;
    } else {
      const file = path.join(site, url.pathname.endsWith("/") ? "index.html" : url.pathname);
      if (!file.startsWith(site) || !fs.existsSync(file)) {
        response.writeHead(404);
        response.end();
        return;
      }
      body = fs.readFileSync(file);
      type = {
        ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
        ".woff2": "font/woff2", ".svg": "image/svg+xml", ".png": "image/png",
        ".webmanifest": "application/manifest+json",
      }[path.extname(file)] || type;
    }
    const compressible = !/woff2|png/.test(type);
    const sent = compressible ? zlib.gzipSync(body, { level: 9 }) : body;
    transferred += sent.length;
    response.writeHead(200, {
      "Content-Type": type,
      "Cache-Control": "no-store",
      ...(compressible ? { "Content-Encoding": "gzip" } : {}),
    });
    response.end(sent);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    take() {
      const value = transferred;
      transferred = 0;
      return value;
    },
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Milliseconds from the start of navigation to the frame after the window shows in its fonts.
async function firstPicture(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForSelector("#Form1.shown");
  const measured = await page.evaluate(async () => {
    await document.fonts.ready;
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    // Chromium's own count of the JavaScript heap in use.
    return { ms: performance.now(), heap: performance.memory.usedJSHeapSize };
  });
  await context.close();
  return measured;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const server = await serveCompressed();
  const browser = await h.launch();
  try {
    const pageTimes = [];
    const floorTimes = [];
    let heap = 0;
    let bytes = 0;
    for (let i = 0; i < runs; ++i) {
      // Alternated, so that a busy moment of the machine weighs on both alike.
      floorTimes.push((await firstPicture(browser, `${server.origin}/floor.html`)).ms);
      server.take();
      const measured = await firstPicture(browser, `${server.origin}/`);
      pageTimes.push(measured.ms);
      heap = measured.heap;
      bytes = server.take();
    }
    const ratio = median(pageTimes) / median(floorTimes);
    console.log(`first complete picture: page ${median(pageTimes).toFixed(1)} ms, ` +
      `static page ${median(floorTimes).toFixed(1)} ms, ratio ${ratio.toFixed(2)} (goal at most 1.2)`);
    console.log(`transferred on a first visit, gzip: ${(bytes / 1024).toFixed(1)} KiB (goal under 250 KB)`);
    console.log(`JavaScript heap used: ${(heap / 1024 / 1024).toFixed(1)} MiB`);
  } finally {
    await browser.close();
    await server.close();
  }
})();
