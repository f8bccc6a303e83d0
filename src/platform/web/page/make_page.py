"""Makes the web reader's page: the page's HTML with its style and the
colours made from the reader's tables, the font, its script with the
classes of the attribute bytes, the reader's module script and the reader's
WebAssembly (as base64) put in, so that the page is one file that needs
nothing else."""
import base64
import sys


def main(html, css, colours_css, page_js, attributes_js, module_js, wasm, font, out):
    def text(path):
        with open(path, encoding="utf-8") as f:
            return f.read()

    def data(path):
        with open(path, "rb") as f:
            return base64.b64encode(f.read()).decode("ascii")

    def filled(path, marker, value):
        within = text(path)
        if within.count(marker) != 1:
            sys.exit("make_page: %s must hold %s once" % (path, marker))
        return within.replace(marker, value)

    font_face = ("@font-face { font-family: QuirePc; font-display: block; "
                 "src: url(data:font/woff;base64,%s) format('woff'); }" % data(font))
    # The colours and the classes of the attributes come from the reader's
    # own tables (quire-page-colours).
    style = filled(css, "/*QUIRE:COLOURS*/", text(colours_css))
    script = filled(page_js, "/*QUIRE:ATTRIBUTES*/", text(attributes_js))
    page = text(html)
    for marker, value in (("/*QUIRE:FONT*/", font_face), ("/*QUIRE:CSS*/", style),
                          ("/*QUIRE:READER*/", data(wasm)), ("/*QUIRE:PAGE*/", script),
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
    if len(sys.argv) != 10:
        sys.exit("usage: make_page.py PAGE.html PAGE.css COLOURS.css PAGE.js ATTRIBUTES.js MODULE.js READER.wasm "
                 "FONT.woff OUT.html")
    main(*sys.argv[1:])
