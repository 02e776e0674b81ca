// SPDX-FileCopyrightText: The fraction-drill authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end suites' pupil in a browser: serves the page on 127.0.0.1, starts Debian's
// Chromium or Firefox headless (browser.js), and reads and works the page as a pupil does, with
// the keyboard, the mouse and touch.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const browser = require("./browser.js");

const facts = JSON.parse(fs.readFileSync(process.env.FRACTION_DRILL_FACTS, "utf8"));
const browserName = process.env.FRACTION_DRILL_BROWSER || "chromium";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".woff2": "font/woff2",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves the published page at / and the page that asks listed questions at /scripted/, and
// keeps every path that was asked for.
async function serve() {
  const roots = [
    ["/scripted/", process.env.FRACTION_DRILL_SCRIPTED_SITE],
    ["/", process.env.FRACTION_DRILL_WEB_SITE],
  ];
  const requests = [];
  // While held, the program's WebAssembly is not sent: the page waits for it as on a slow network.
  let held = null;
  const server = http.createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    requests.push(url.pathname);
    if (held !== null && url.pathname.endsWith(".wasm")) await held.promise;
    const [prefix, root] = roots.find(([p]) => url.pathname.startsWith(p));
    let file = path.join(root, decodeURIComponent(url.pathname.slice(prefix.length)));
    if (!file.startsWith(root)) file = root;
    if (file.endsWith(path.sep) || file === root) file = path.join(file, "index.html");
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      response.end(body);
    });
  });
  const sockets = new Set();
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    holdProgram() {
      let release;
      held = { promise: new Promise((resolve) => (release = resolve)) };
      return () => {
        held = null;
        release();
      };
    },
    // Gone as a network that drops: nothing answers any more.
    async stop() {
      for (const socket of sockets) socket.destroy();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

const launch = () => browser.launch(browserName);

// Long enough for a slow, busy machine; a condition that holds ends the wait at once.
const kTimeout = 30000;

// Opens the page and waits until the program has shown its window; `loading` runs in between,
// while the page loads.
async function openPage(browser, url, viewport = { width: 1366, height: 768 }, loading = null) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.setDefaultTimeout(kTimeout);
  const problems = [];
  // Every address the page asks for, from its first request on.
  const requested = [];
  page.on("request", (request) => requested.push(request.url()));
  page.on("pageerror", (error) => problems.push(`${error}\n${error.stack}`));
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(message.text());
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  if (loading !== null) await loading(page);
  await page.waitForSelector("#Form1.shown");
  return { page, context, problems, requested };
}

const shownDialog = (page) =>
  page.evaluate(() => {
    const open = document.querySelector("dialog[open]");
    return open === null ? null : open.id;
  });

async function waitForDialog(page, id) {
  await page.waitForFunction((wanted) => {
    const open = document.querySelector("dialog[open]");
    return open !== null && open.id === wanted && document.activeElement !== null &&
      open.contains(document.activeElement);
  }, {}, id);
}

// The id of the dialog that is open, once one is.
async function waitForAnyDialog(page) {
  await page.waitForFunction(() => document.querySelector("dialog[open]") !== null);
  return shownDialog(page);
}

const waitForNoDialog = (page) =>
  page.waitForFunction(() => document.querySelector("dialog[open]") === null);

// The printed lines, top to bottom.
const printedLines = (page) =>
  page.evaluate(() => [...document.querySelectorAll("#print-area > div")].map((l) => l.textContent));

const boxText = (page, name) => page.$eval(`#${name}`, (box) => box.value);

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// Types a reply into the open prompt and presses Enter, which is OK.
async function reply(page, text) {
  await waitForDialog(page, "prompt");
  if (text !== "") await page.keyboard.type(text);
  await page.keyboard.press("Enter");
}

// Answers the three prompts of a question.
async function answer(page, replies) {
  for (const text of replies) {
    await reply(page, text);
  }
}

// Presses a button of the window by its name as a pupil does with the mouse.
async function click(page, name) {
  const box = await (await page.$(`#${name}`)).boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

function scriptedUrl(server, questions) {
  return `${server.origin}/scripted/?questions=${encodeURIComponent(questions)}`;
}

module.exports = {
  answer,
  boxText,
  browserName,
  click,
  facts,
  focused,
  kTimeout,
  launch,
  openPage,
  printedLines,
  reply,
  scriptedUrl,
  serve,
  waitForAnyDialog,
  waitForDialog,
  waitForNoDialog,
};
