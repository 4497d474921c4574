// Two WebGL 2 calls that Debian's emscripten 3.1.6 declares but leaves out of its GL library
// (its generated pass-throughs come out empty), written out by hand.
mergeInto(LibraryManager.library, {
  glReadBuffer__sig: 'vi',
  glReadBuffer: function (source) {
    GLctx.readBuffer(source);
  },
  glBlitFramebuffer__sig: 'viiiiiiiiii',
  glBlitFramebuffer: function (x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter) {
    GLctx.blitFramebuffer(x0, y0, x1, y1, dx0, dy0, dx1, dy1, mask, filter);
  },
});
