// Node makes its Web Crypto object the first time anything touches the global `crypto`, which costs
// a few milliseconds at every start, and the runtime touches it while starting up only to set up
// /dev/random for later. The player asks for a random byte through this stand-in instead, which
// brings in Node's random source when a byte is first read. (A page has the browser's at no cost.)
var crypto = {
  getRandomValues: function (array) {
    return require("crypto").randomFillSync(array);
  },
};
