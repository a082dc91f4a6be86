#include "src/platform/PhonePage.h"

namespace platform {

// Written for phone browsers of the last few years: no framework, no module
// syntax, nothing fetched but the socket. Keep kPhoneSendHz in the script in
// step with the header (the interval below).
const std::string_view kPhonePage = R"PAGE(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Wristsports controller</title>
<style>
  body { font-family: sans-serif; margin: 0; padding: 1.2em; background: #14233a; color: #f2f2f2; }
  h1 { font-size: 1.4em; margin: 0 0 .6em 0; }
  #state { font-size: 1.2em; padding: .6em; border-radius: .4em; background: #33415c; margin-bottom: 1em; }
  #state.on { background: #1e7a46; }
  #state.bad { background: #8a2b2b; }
  button { font-size: 1.2em; padding: .8em 1.2em; border: 0; border-radius: .4em; background: #f0b429; color: #14233a; width: 100%; }
  p { line-height: 1.4; }
  #values { font-family: monospace; opacity: .8; }
</style>
</head>
<body>
<h1>Wristsports controller</h1>
<div id="state">Starting...</div>
<button id="go" hidden>Start motion</button>
<p id="help">Hold the phone in the hand you play with, screen up, as if it were your wrist. Keep this page open while you play; the screen stays on.</p>
<p id="values"></p>
<script>
(function () {
  "use strict";
  var token = new URLSearchParams(location.search).get("t") || "";
  var stateBox = document.getElementById("state");
  var go = document.getElementById("go");
  var values = document.getElementById("values");
  var socket = null;
  var orient = null, rate = { a: 0, b: 0, g: 0 }, sensors = false;
  var sent = 0, lastSent = 0, retry = 0;

  function show(text, kind) {
    stateBox.textContent = text;
    stateBox.className = kind || "";
  }
  function fixed(v, lo, hi) {
    v = Number(v);
    if (!isFinite(v)) v = 0;
    return Math.min(hi, Math.max(lo, v)).toFixed(2);
  }
  function send() {
    if (!socket || socket.readyState !== 1 || orient === null) return;
    var now = Date.now();
    if (now - lastSent < 1000 / 30 - 2) return;
    lastSent = now;
    socket.send("m " + now + " " + fixed(orient.a, 0, 360) + " " + fixed(orient.b, -180, 180) + " " +
                fixed(orient.g, -90, 90) + " " + fixed(rate.a, -5000, 5000) + " " + fixed(rate.b, -5000, 5000) +
                " " + fixed(rate.g, -5000, 5000));
    sent++;
    if (sent % 15 === 0) {
      values.textContent = "tilt " + fixed(orient.b, -180, 180) + " / " + fixed(orient.g, -90, 90) + "  (" + sent + " sent)";
    }
  }
  function onOrientation(e) {
    if (e.beta === null || e.beta === undefined) return;
    orient = { a: e.alpha || 0, b: e.beta, g: e.gamma || 0 };
    sensors = true;
    send();
  }
  function onMotion(e) {
    var r = e.rotationRate;
    if (r) rate = { a: r.alpha || 0, b: r.beta || 0, g: r.gamma || 0 };
  }
  function listen() {
    window.addEventListener("deviceorientation", onOrientation);
    window.addEventListener("devicemotion", onMotion);
    // A still phone sends no events on some browsers: repeat the last pose.
    setInterval(send, 1000 / 30);
    setTimeout(function () {
      if (!sensors) show("No motion sensor reports arrive. This browser or phone may not offer them.", "bad");
    }, 3000);
  }
  function askPermission() {
    var need = window.DeviceOrientationEvent && typeof DeviceOrientationEvent.requestPermission === "function";
    if (!need) { listen(); return; }
    go.hidden = false;
    go.onclick = function () {
      go.hidden = true;
      DeviceOrientationEvent.requestPermission().then(function (answer) {
        if (answer !== "granted") { show("Motion access was refused. Allow it in the browser's settings.", "bad"); return; }
        if (window.DeviceMotionEvent && typeof DeviceMotionEvent.requestPermission === "function") {
          DeviceMotionEvent.requestPermission().catch(function () {});
        }
        listen();
      }).catch(function () { show("Motion access needs a tap on the button.", "bad"); go.hidden = false; });
    };
  }
  function connect() {
    show("Connecting to the game...");
    socket = new WebSocket("wss://" + location.host + "/ws?t=" + encodeURIComponent(token));
    socket.onopen = function () { retry = 0; show("Connected: play!", "on"); };
    socket.onmessage = function (e) {
      var text = String(e.data);
      if (text.indexOf("p ") === 0) { socket.send("q " + text.substring(2)); return; }
      if (text.indexOf("v ") === 0 && navigator.vibrate) {
        try {
          var pattern = JSON.parse(text.substring(2));
          if (Array.isArray(pattern)) navigator.vibrate(pattern.map(Number).filter(isFinite));
        } catch (err) { }
      }
    };
    socket.onclose = function () {
      socket = null;
      retry++;
      if (retry > 5) {
        show("The game refused the link: another phone may be connected, or this pairing code is old. Scan the code the game shows now.", "bad");
        return;
      }
      show("Link lost; trying again...", "bad");
      setTimeout(connect, 1000 * retry);
    };
  }
  if (navigator.wakeLock) navigator.wakeLock.request("screen").catch(function () {});
  askPermission();
  connect();
})();
</script>
</body>
</html>
)PAGE";

} // namespace platform
