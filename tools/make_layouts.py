#!/usr/bin/env python3
"""Writes the preview layouts shipped in data/ (layouts/*.qpl and analyzer.qpl).

Each layout is described below as a tree of shape layers (L) and text layers (T). Layers that stand for
the same part of a design share a name (background, header, accent, text, link, button, ...), so a color
dropped on one part recolors all of its kind. Run it again after changing a design:
    python3 tools/make_layouts.py
"""
import os
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Pigmentarium", "Studio", "2")
SANS = "sans-serif"
SERIF = "serif"


def L(name, color, rect, *children, border=None, gradient=None):
    return ("layer", name, color, rect, children, border, gradient)


def T(name, color, rect, text, size=13, align=None, valign=None, font=None):
    return ("textlayer", name, color, rect, (text, size, align, valign, font))


def write_layer(out, layer, depth):
    pad = "  " * depth
    kind, name, color, rect = layer[:4]
    l, t, r, b = (str(v) for v in rect)
    out.append(f'{pad}<{kind} name={quoteattr(name)} color="{color}">')
    out.append(f'{pad}  <rect left="{l}" top="{t}" right="{r}" bottom="{b}"/>')
    if kind == "textlayer":
        text, size, align, valign, font = layer[4]
        attrs = f' size="{size}"'
        if font:
            attrs = f' font="{font}"' + attrs
        if align:
            attrs += f' align="{align}"'
        if valign:
            attrs += f' valign="{valign}"'
        out.append(f"{pad}  <text{attrs}>{escape(text)}</text>")
    else:
        children, border, gradient = layer[4], layer[5], layer[6]
        if border or gradient:
            out.append(f"{pad}  <style>")
            if border:
                out.append(f"{pad}    <border>")
                for side, (size, bcolor, alpha) in border.items():
                    out.append(f'{pad}      <{side} size="{size}" color="{bcolor}" alpha="{alpha}"/>')
                out.append(f"{pad}    </border>")
            if gradient:
                angle, stops, glass = gradient
                style = ' style="glass"' if glass else ""
                out.append(f'{pad}    <gradient angle="{angle}"{style}>')
                for scolor, alpha in stops:
                    out.append(f'{pad}      <color color="{scolor}" alpha="{alpha}"/>')
                out.append(f"{pad}    </gradient>")
            out.append(f"{pad}  </style>")
        for child in children:
            write_layer(out, child, depth + 1)
    out.append(f"{pad}</{kind}>")


def write_layout(path, name, description, layers):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f"<layout name={quoteattr(name)} description={quoteattr(description)} author=\"Pigmentarium Studio\">"]
    for layer in layers:
        write_layer(out, layer, 1)
    out.append("</layout>")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def hairline(side, color="#000000", alpha=10, size=1):
    return {side: (size, color, alpha)}


def shine(alpha_top=18, alpha_bottom=0):
    return (90, [("#ffffff", alpha_top), ("#ffffff", alpha_bottom)], False)


LAYOUTS = {}


def layout(filename, name, description):
    def register(fn):
        LAYOUTS[filename] = (name, description, fn)
        return fn
    return register


@layout("web-page.qpl", "Web Page", "A company home page: navigation bar, hero with a call to action, three feature cards and a footer")
def web_page():
    def card(left, right, title, body):
        return L("card", "#ffffff", (left, "63%", right, "89%"),
                 L("accent", "#ff6b4a", (24, 24, 56, 28)),
                 T("heading", "#1b2437", (24, 40, -24, 70), title, 17),
                 T("text", "#5b6475", (24, 70, -24, -30), body, 12),
                 T("link", "#2f6fed", (24, "78%", -24, "100%"), "Learn more \u2192", 12),
                 border={"bottom": (3, "#000000", 6)})
    return [
        L("background", "#f4f6fa", (0, 0, "100%", "100%"),
          L("header", "#1b2437", (0, 0, "100%", 60),
            L("accent", "#ff6b4a", (28, 20, 48, 40)),
            T("headertext", "#ffffff", (58, 0, 240, 60), "Northwind", 19, valign="middle"),
            T("navtext", "#c5cde0", ("34%", 0, "80%", 60), "Products      Pricing      Stories      Company", 13, align="right", valign="middle"),
            L("button", "#ff6b4a", ("84%", 14, -28, 46),
              T("buttontext", "#ffffff", (0, 0, "100%", "100%"), "Sign up", 13, align="center", valign="middle"))),
          L("hero", "#e8edf7", (0, 60, "100%", "57%"),
            T("heading", "#1b2437", ("6%", "16%", "52%", "60%"), "Colors that work together, every time", 32),
            T("text", "#5b6475", ("6%", "58%", "50%", "80%"), "Build a scheme from one color, try it on real designs and share it with your team.", 14),
            L("button", "#ff6b4a", ("6%", "80%", "24%", "93%"),
              T("buttontext", "#ffffff", (0, 0, "100%", "100%"), "Get started", 14, align="center", valign="middle")),
            T("link", "#2f6fed", ("27%", "80%", "50%", "93%"), "See examples \u2192", 14, valign="middle"),
            L("image", "#2f6fed", ("58%", "12%", "94%", "88%"),
              L("accent", "#ff6b4a", ("10%", "14%", "46%", "50%")),
              L("panel", "#ffffff", ("52%", "14%", "90%", "86%"),
                L("muted", "#d9e0ee", ("12%", "14%", "88%", "22%")),
                L("muted", "#d9e0ee", ("12%", "30%", "70%", "38%")),
                L("accent", "#ff6b4a", ("12%", "60%", "56%", "80%"))),
              L("highlight", "#ffc857", ("10%", "58%", "46%", "86%")),
              gradient=shine(22, 0))),
          card("5%", "32%", "One base color", "Pick a base color and see the harmonies that grow from it."),
          card("36.5%", "63.5%", "Preview on designs", "Drop your colors on web pages, cards and apps."),
          card("68%", "95%", "Check the contrast", "Make sure every text stays readable for everyone."),
          L("footer", "#1b2437", (0, "94%", "100%", "100%"),
            T("footertext", "#8b95ab", ("5%", 0, "95%", "100%"), "\u00a9 2026 Northwind Inc.      Privacy      Terms      Contact", 11, valign="middle"))),
    ]


@layout("landing-page.qpl", "Landing Page", "A product launch page: full-width gradient hero, two buttons, three features and a sign-up band")
def landing_page():
    def feature(left, right, title, body):
        return L("card", "#ffffff", (left, "8%", right, "92%"),
                 L("icon", "#efeaff", (20, 18, 56, 54),
                   L("accent", "#7b5cff", (12, 12, 24, 24))),
                 T("heading", "#16131f", (20, 64, -20, 88), title, 16),
                 T("text", "#6a6578", (20, 88, -20, -8), body, 12),
                 border={"top": (3, "#7b5cff", 100)})
    return [
        L("background", "#faf9fd", (0, 0, "100%", "100%"),
          L("hero", "#4a2fd1", (0, 0, "100%", "56%"),
            T("headertext", "#ffffff", ("5%", 20, "40%", 50), "\u25c6 Lumen", 18, valign="middle"),
            T("navtext", "#d8d0ff", ("45%", 20, "95%", 50), "Features     Pricing     Docs     Log in", 13, align="right", valign="middle"),
            T("heading", "#ffffff", ("10%", "24%", "90%", "52%"), "Ship beautiful products faster", 36, align="center", valign="middle"),
            T("subheading", "#d8d0ff", ("15%", "52%", "85%", "68%"), "One workspace for your palette, your type and your components.", 15, align="center", valign="middle"),
            L("button", "#ffb020", ("30%", "74%", "49%", "88%"),
              T("buttontext", "#16131f", (0, 0, "100%", "100%"), "Start free", 14, align="center", valign="middle")),
            L("secondary", "#6a50e6", ("51%", "74%", "70%", "88%"),
              T("secondarytext", "#ffffff", (0, 0, "100%", "100%"), "Watch demo", 14, align="center", valign="middle"),
              border={"left": (1, "#ffffff", 40), "top": (1, "#ffffff", 40), "right": (1, "#ffffff", 40), "bottom": (1, "#ffffff", 40)}),
            gradient=(90, [("#7b5cff", 100), ("#4a2fd1", 0)], False)),
          L("band", "#faf9fd", ("5%", "58%", "95%", "88%"),
            feature("0%", "31.5%", "Palettes", "Keep every color of a brand in one place."),
            feature("34.25%", "65.75%", "Previews", "See a scheme on real layouts at once."),
            feature("68.5%", "100%", "Exports", "Hand tokens to code in one click.")),
          L("footer", "#16131f", (0, "89%", "100%", "100%"),
            T("footertext", "#ffffff", ("5%", 0, "60%", "100%"), "Ready to start? Join 20,000 teams.", 15, valign="middle"),
            L("button", "#ffb020", ("74%", "22%", "95%", "78%"),
              T("buttontext", "#16131f", (0, 0, "100%", "100%"), "Create account", 13, align="center", valign="middle")))),
    ]


@layout("blog-article.qpl", "Blog Article", "A long read: masthead, serif headline, byline, body text with a pull quote and a sidebar of tags")
def blog_article():
    body = ("Color is the first thing a reader notices and the last thing they remember. A calm page lets the words "
            "do their work, while one bright accent guides the eye to what matters: a link, a quote, a button.")
    body2 = ("Start with a neutral background and a dark text color with strong contrast. Then choose a single accent "
             "and use it sparingly, for links and highlights only. Everything else can stay quiet.")
    return [
        L("background", "#fbf8f3", (0, 0, "100%", "100%"),
          L("header", "#fbf8f3", (0, 0, "100%", 54),
            T("headertext", "#2a2522", ("6%", 0, "40%", 54), "The Palette Journal", 18, valign="middle", font=SERIF),
            T("navtext", "#6e655d", ("45%", 0, "94%", 54), "Essays     Interviews     Tools     Subscribe", 12, align="right", valign="middle"),
            border={"bottom": (1, "#2a2522", 15)}),
          L("article", "#fbf8f3", ("6%", 54, "66%", "100%"),
            T("tag", "#c2410c", (0, 26, "100%", 44), "COLOR THEORY", 11),
            T("heading", "#2a2522", (0, 46, "100%", 130), "Why the quietest palettes tell the loudest stories", 29, font=SERIF),
            T("byline", "#8a8077", (0, 134, "100%", 152), "By Mara Olsen  \u00b7  8 min read  \u00b7  March 4", 11),
            T("text", "#3b3531", (0, 168, "100%", 260), body, 13, font=SERIF),
            L("quote", "#f3ebe0", (0, 262, "100%", 330),
              L("accent", "#c2410c", (0, 0, 4, "100%")),
              T("quotetext", "#2a2522", (22, 0, -16, "100%"), "\u201cOne accent is a voice. Five accents are a crowd.\u201d", 17, valign="middle", font=SERIF)),
            T("text", "#3b3531", (0, 344, "100%", "100%"), body2 + " " + body, 13, font=SERIF)),
          L("sidebar", "#f3ebe0", ("71%", 80, "94%", "78%"),
            T("sidebarheading", "#2a2522", (18, 16, -18, 40), "About the author", 14, font=SERIF),
            T("text", "#3b3531", (18, 42, -18, 110), "Mara writes about color, type and the people who use them.", 12),
            T("link", "#c2410c", (18, 110, -18, 130), "Follow Mara \u2192", 12),
            T("sidebarheading", "#2a2522", (18, 150, -18, 174), "Tags", 14, font=SERIF),
            L("chip", "#fbf8f3", (18, 180, 86, 204), T("link", "#c2410c", (0, 0, "100%", "100%"), "palettes", 11, align="center", valign="middle")),
            L("chip", "#fbf8f3", (92, 180, 154, 204), T("link", "#c2410c", (0, 0, "100%", "100%"), "design", 11, align="center", valign="middle")),
            L("chip", "#fbf8f3", (18, 210, 94, 234), T("link", "#c2410c", (0, 0, "100%", "100%"), "contrast", 11, align="center", valign="middle")),
            L("chip", "#fbf8f3", (100, 210, 162, 234), T("link", "#c2410c", (0, 0, "100%", "100%"), "print", 11, align="center", valign="middle")))),
    ]


@layout("mobile-app.qpl", "Mobile App", "A phone screen of a fitness app: status and app bars, a summary card, a list of activities, a floating button and a tab bar")
def mobile_app():
    def row(top, bottom, title, detail, value):
        return L("card", "#ffffff", (16, top, -16, bottom),
                 L("avatar", "#d7f5ec", (12, 12, 48, 48), L("accent", "#12b886", (11, 11, 25, 25))),
                 T("heading", "#102a27", (60, 12, "70%", 32), title, 14),
                 T("muted", "#6b807c", (60, 32, "70%", 50), detail, 11),
                 T("value", "#12b886", ("70%", 0, -12, "100%"), value, 14, align="right", valign="middle"),
                 border={"bottom": (1, "#000000", 8)})
    return [
        L("background", "#dfe6e4", (0, 0, "100%", "100%"),
          L("device", "#0f1716", ("32%", "2%", "68%", "98%"),
            L("screen", "#f3f7f6", (8, 8, -8, -8),
              L("statusbar", "#12b886", (0, 0, "100%", 22),
                T("statustext", "#ffffff", (12, 0, -12, 22), "9:41                                 \u25cf\u25cf\u25cf  100%", 10, valign="middle")),
              L("appbar", "#12b886", (0, 22, "100%", 74),
                T("apptitle", "#ffffff", (16, 0, -16, "100%"), "Today", 20, valign="middle"),
                gradient=(90, [("#000000", 0), ("#000000", 8)], False)),
              L("summary", "#102a27", (16, 88, -16, 176),
                T("muted", "#9fb7b2", (14, 10, -14, 28), "Steps", 11),
                T("bigvalue", "#ffffff", (14, 28, -14, 62), "8,432", 28),
                L("track", "#28423e", (14, 66, -14, 74),
                  L("accent", "#12b886", (0, 0, "72%", "100%")))),
              T("sectiontitle", "#102a27", (18, 188, -16, 208), "Activities", 14),
              row(212, 272, "Morning run", "5.2 km \u00b7 28 min", "412 kcal"),
              row(278, 338, "Cycling", "14 km \u00b7 41 min", "380 kcal"),
              row(344, 404, "Yoga", "30 min", "120 kcal"),
              L("fab", "#ff7849", ("76%", "78%", -16, "85%"),
                T("fabtext", "#ffffff", (0, 0, "100%", "100%"), "+", 24, align="center", valign="middle")),
              L("tabbar", "#ffffff", (0, "89%", "100%", "100%"),
                T("tabactive", "#12b886", (0, 0, "33%", "100%"), "Today", 11, align="center", valign="middle"),
                T("tabtext", "#8aa19c", ("33%", 0, "66%", "100%"), "Plans", 11, align="center", valign="middle"),
                T("tabtext", "#8aa19c", ("66%", 0, "100%", "100%"), "Profile", 11, align="center", valign="middle"),
                border={"top": (1, "#000000", 8)})))),
    ]


@layout("dashboard.qpl", "Dashboard", "An analytics dashboard: dark sidebar, top bar, four figures, a bar chart and a table")
def dashboard():
    def kpi(left, right, label, value, delta):
        return L("card", "#ffffff", (left, 0, right, "100%"),
                 T("muted", "#7a8499", (16, 12, -16, 30), label, 11),
                 T("bigvalue", "#151b2c", (16, 32, -16, 62), value, 22),
                 T("positive", "#16a34a", (16, 64, -16, 82), delta, 11),
                 border={"bottom": (1, "#000000", 10)})
    bars = []
    heights = [55, 70, 42, 80, 64, 90, 58, 76, 48, 84, 68, 95]
    for i, h in enumerate(heights):
        left = 3 + i * 8
        bars.append(L("chartbar" if i % 2 == 0 else "chartbar2", "#3b82f6" if i % 2 == 0 else "#93c5fd",
                      (f"{left}%", f"{100 - h}%", f"{left + 5}%", "100%")))
    rows = []
    names = [("Northwind", "Paid", "$4,200"), ("Lumen", "Pending", "$1,150"), ("Atlas", "Paid", "$980"),
             ("Finch", "Paid", "$2,640"), ("Marsh", "Pending", "$760"), ("Summit", "Paid", "$1,320"),
             ("Orbit Labs", "Paid", "$3,050"), ("Kestrel", "Pending", "$410")]
    for i, (n, status, amount) in enumerate(names):
        top = 34 + i * 30
        rows.append(L("row", "#ffffff", (0, top, "100%", top + 30),
                      T("text", "#151b2c", (16, 0, "40%", "100%"), n, 12, valign="middle"),
                      T("positive" if status == "Paid" else "warning", "#16a34a" if status == "Paid" else "#d97706",
                        ("40%", 0, "70%", "100%"), status, 12, valign="middle"),
                      T("text", "#151b2c", ("70%", 0, -16, "100%"), amount, 12, align="right", valign="middle"),
                      border={"top": (1, "#000000", 8)}))
    return [
        L("background", "#f1f4f9", (0, 0, "100%", "100%"),
          L("sidebar", "#151b2c", (0, 0, "19%", "100%"),
            T("headertext", "#ffffff", (18, 14, -10, 44), "\u25b2 Metrics", 16, valign="middle"),
            L("navactive", "#3b82f6", (10, 64, -10, 94),
              T("navactivetext", "#ffffff", (12, 0, -8, "100%"), "Overview", 12, valign="middle")),
            T("navtext", "#8b93a7", (22, 104, -10, 124), "Reports", 12),
            T("navtext", "#8b93a7", (22, 134, -10, 154), "Customers", 12),
            T("navtext", "#8b93a7", (22, 164, -10, 184), "Invoices", 12),
            T("navtext", "#8b93a7", (22, 194, -10, 214), "Settings", 12)),
          L("topbar", "#ffffff", ("19%", 0, "100%", 52),
            T("heading", "#151b2c", (24, 0, "50%", "100%"), "Overview", 18, valign="middle"),
            L("search", "#f1f4f9", ("56%", 12, "84%", 40),
              T("muted", "#7a8499", (10, 0, -10, "100%"), "Search\u2026", 11, valign="middle")),
            L("avatar", "#3b82f6", ("89%", 12, "94%", 40)),
            border={"bottom": (1, "#000000", 8)}),
          L("content", "#f1f4f9", ("19%", 52, "100%", "100%"),
            L("kpis", "#f1f4f9", ("3%", 18, "97%", 108),
              kpi("0%", "23.5%", "Revenue", "$48,290", "\u25b2 12.4%"),
              kpi("25.5%", "49%", "Customers", "1,284", "\u25b2 3.1%"),
              kpi("51%", "74.5%", "Orders", "3,902", "\u25b2 8.0%"),
              kpi("76.5%", "100%", "Refunds", "0.8%", "\u25bc 0.2%")),
            L("card", "#ffffff", ("3%", 122, "62%", "-3%"),
              T("heading", "#151b2c", (16, 12, -16, 34), "Revenue by month", 14),
              L("chart", "#ffffff", (16, 44, -16, -16), *bars, border={"bottom": (1, "#000000", 15)}),
              border={"bottom": (1, "#000000", 10)}),
            L("card", "#ffffff", ("64%", 122, "97%", "-3%"),
              T("heading", "#151b2c", (16, 8, -16, 30), "Latest invoices", 14),
              *rows,
              border={"bottom": (1, "#000000", 10)}))),
    ]


@layout("business-card.qpl", "Business Card", "Front and back of a business card on a desk")
def business_card():
    return [
        L("background", "#e7e3dc", (0, 0, "100%", "100%"),
          L("shadow", "#c9c3b8", ("9%", "13%", "51%", "53%")),
          L("card", "#ffffff", ("8%", "11%", "50%", "51%"),
            L("accent", "#0f766e", (0, 0, 8, "100%")),
            T("name", "#1c1917", (30, "18%", -20, "34%"), "Elena Marsh", 22, font=SERIF),
            T("role", "#0f766e", (30, "35%", -20, "45%"), "Brand Designer", 12),
            L("rule", "#0f766e", (30, "52%", 70, "53%")),
            T("text", "#57534e", (30, "60%", -20, "68%"), "+1 555 0142", 11),
            T("text", "#57534e", (30, "69%", -20, "77%"), "elena@marsh.studio", 11),
            T("text", "#57534e", (30, "78%", -20, "86%"), "12 Harbour Lane, Portland", 11)),
          L("shadow", "#c9c3b8", ("51%", "50%", "93%", "90%")),
          L("cardback", "#0f766e", ("50%", "48%", "92%", "88%"),
            L("mark", "#f5c451", ("44%", "30%", "56%", "52%")),
            T("brand", "#ffffff", (0, "56%", "100%", "72%"), "MARSH STUDIO", 16, align="center", valign="middle"),
            T("tagline", "#b8e2dd", (0, "72%", "100%", "84%"), "identity \u00b7 print \u00b7 web", 11, align="center", valign="middle"),
            gradient=(135, [("#ffffff", 12), ("#000000", 12)], False))),
    ]


@layout("letterhead.qpl", "Letterhead", "A business letter on company paper: logo, address block, body, signature and footer")
def letterhead():
    letter = ("Thank you for meeting with us last week. As promised, we are sending the proposal for the new "
              "identity, with the color palette, the type scale and the first layouts for print and web.")
    letter2 = ("We would be glad to walk you through the details. Please let us know which day suits you best.")
    return [
        L("background", "#d9dde3", (0, 0, "100%", "100%"),
          L("shadow", "#c3c8d0", ("22%", "3%", "79%", "101%")),
          L("paper", "#ffffff", ("21%", "2%", "78%", "100%"),
            L("accent", "#1e3a8a", (0, 0, "100%", 6)),
            L("logo", "#1e3a8a", ("8%", 28, "16%", "12%"),
              L("logomark", "#f59e0b", ("30%", "30%", "70%", "70%"))),
            T("company", "#1e3a8a", ("19%", 28, "60%", 50), "Harbor & Finch", 19, font=SERIF),
            T("muted", "#6b7280", ("19%", 52, "60%", 68), "Architects since 1987", 10),
            T("muted", "#6b7280", ("60%", 28, "92%", 80), "14 Quay Street\nBristol BS1 4DJ\n+44 117 496 0000", 9, align="right"),
            L("rule", "#1e3a8a", ("8%", "17%", "92%", "17%"), border={"top": (1, "#1e3a8a", 40)}),
            L("rule", "#1e3a8a", ("8%", "16.5%", "92%", "16.8%")),
            T("text", "#374151", ("8%", "21%", "92%", "25%"), "12 May 2026", 10),
            T("text", "#374151", ("8%", "27%", "92%", "36%"), "Ms. Joan Avery\nAvery Holdings\n2 Park Row, Leeds", 10),
            T("heading", "#1e3a8a", ("8%", "39%", "92%", "43%"), "Proposal for the new identity", 12),
            T("text", "#374151", ("8%", "45%", "92%", "60%"), "Dear Ms. Avery,\n\n" + letter, 10),
            T("text", "#374151", ("8%", "61%", "92%", "68%"), letter2, 10),
            T("text", "#374151", ("8%", "70%", "92%", "74%"), "Kind regards,", 10),
            T("signature", "#1e3a8a", ("8%", "75%", "92%", "80%"), "Thomas Finch", 17, font=SERIF),
            T("muted", "#6b7280", ("8%", "80%", "92%", "84%"), "Partner", 9),
            L("footer", "#1e3a8a", (0, "94%", "100%", "100%"),
              T("footertext", "#c7d2fe", (0, 0, "100%", "100%"), "harborfinch.co.uk   \u00b7   hello@harborfinch.co.uk", 9, align="center", valign="middle")))),
    ]


@layout("presentation-slide.qpl", "Presentation Slide", "A widescreen title-and-content slide with a chart and a highlighted figure")
def presentation_slide():
    return [
        L("background", "#1a1c23", (0, 0, "100%", "100%"),
          L("slide", "#ffffff", ("5%", "12%", "95%", "88%"),
            L("accent", "#e11d48", (0, 0, "100%", 6)),
            T("kicker", "#e11d48", ("6%", "9%", "60%", "15%"), "Q2 RESULTS", 12),
            T("heading", "#111827", ("6%", "15%", "60%", "32%"), "Growth came from returning customers", 26),
            T("text", "#4b5563", ("6%", "38%", "50%", "46%"), "\u2022  Repeat orders up 34% year on year", 14),
            T("text", "#4b5563", ("6%", "47%", "50%", "55%"), "\u2022  Average basket grew to $86", 14),
            T("text", "#4b5563", ("6%", "56%", "50%", "64%"), "\u2022  Churn fell for the third quarter", 14),
            L("highlight", "#fde8ec", ("6%", "70%", "44%", "88%"),
              T("bigvalue", "#e11d48", ("6%", 0, "45%", "100%"), "+34%", 28, valign="middle"),
              T("text", "#4b5563", ("45%", 0, "96%", "100%"), "repeat orders", 13, valign="middle")),
            L("chart", "#f9fafb", ("56%", "36%", "94%", "88%"),
              L("chartbar2", "#cbd5e1", ("10%", "55%", "24%", "100%")),
              L("chartbar2", "#cbd5e1", ("32%", "42%", "46%", "100%")),
              L("chartbar2", "#cbd5e1", ("54%", "35%", "68%", "100%")),
              L("chartbar", "#e11d48", ("76%", "10%", "90%", "100%")),
              border={"bottom": (2, "#111827", 60)}),
            T("muted", "#9ca3af", ("6%", "92%", "94%", "98%"), "Pigmentarium Quarterly Review", 10),
            T("muted", "#9ca3af", ("80%", "92%", "94%", "98%"), "7", 10, align="right"))),
    ]


@layout("event-poster.qpl", "Event Poster", "A concert poster with a bold title, date block, line-up and ticket band")
def event_poster():
    return [
        L("background", "#262626", (0, 0, "100%", "100%"),
          L("poster", "#fff4e0", ("29%", "3%", "71%", "97%"),
            L("accent", "#ff5a36", ("0%", "0%", "100%", "46%"),
              L("shape2", "#ffb000", ("48%", 0, "100%", "100%")),
              L("dark", "#2d1e6b", ("0%", "62%", "34%", "100%")),
              gradient=(90, [("#000000", 0), ("#000000", 12)], False)),
            T("text", "#2d1e6b", ("8%", "49%", "92%", "53%"), "LIVE AT THE HARBOUR HALL", 11),
            T("heading", "#2d1e6b", ("8%", "53%", "92%", "70%"), "SUMMER SOUNDS", 36),
            L("dark", "#2d1e6b", ("8%", "72%", "34%", "84%"),
              T("datetext", "#fff4e0", (0, 0, "100%", "100%"), "AUG\n21", 15, align="center", valign="middle")),
            T("text", "#2d1e6b", ("38%", "72%", "92%", "84%"), "The Lanterns\nMira Vale\nNorth Coast Trio", 12, valign="middle"),
            L("accent", "#ff5a36", (0, "89%", "100%", "100%"),
              T("footertext", "#ffffff", (0, 0, "100%", "100%"), "Tickets from $25  \u00b7  harbourhall.live", 11, align="center", valign="middle")))),
    ]



def analyzer():
    # The contrast analyzer's sample: the first layer is the text, the second its background.
    return [
        T("text", "#000000", (8, 8, -8, -8),
          "The quick brown fox jumps over the lazy dog. Readable text needs enough contrast between the letters and "
          "the background behind them.", 13, align="center", valign="middle"),
    ]


def main():
    write_layout(os.path.join(ROOT, "analyzer.qpl"), "Contrast Sample", "Text on a background for the contrast analyzer",
                 analyzer())
    for filename, (name, description, fn) in LAYOUTS.items():
        write_layout(os.path.join(ROOT, "layouts", filename), name, description, fn())


if __name__ == "__main__":
    main()
