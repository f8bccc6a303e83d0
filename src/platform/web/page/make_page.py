"""Makes the web reader's page: the page's HTML with its style, the font,
its script, the reader's module script and the reader's WebAssembly (as
base64) put in, so that the page is one file that needs nothing else."""
import base64
import sys


def main(html, css, page_js, module_js, wasm, font, out):
    def text(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def data(path):
        with open(path, "rb") as f:
            return base64.b64encode(f.read()).decode("ascii")

    font_face = ("@font-face { font-family: QuirePc; font-display: block; "
                 "src: url(data:font/woff;base64,%s) format('woff'); }" % data(font))
    page = text(html)
    for marker, value in (("/*QUIRE:FONT*/", font_face), ("/*QUIRE:CSS*/", text(css)),
                          ("/*QUIRE:READER*/", data(wasm)), ("/*QUIRE:PAGE*/", text(page_js)),
                          ("/*QUIRE:MODULE*/", text(module_js))):
        if page.count(marker) != 1:
            sys.exit("make_page: the page must hold %s once" % marker)
        # The scripts must not end their element early.
        if marker != "/*QUIRE:FONT*/" and "</script" in value.lower():
            sys.exit("make_page: %s holds </script" % marker)
        page = page.replace(marker, value)
    with open(out, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 8:
        sys.exit("usage: make_page.py PAGE.html PAGE.css PAGE.js MODULE.js READER.wasm FONT.woff OUT.html")
    main(*sys.argv[1:])
