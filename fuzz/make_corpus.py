#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the stand-in service's
replies: it starts merko-server on a free port, signs the demo investors in and keeps what the
service answers to refreshes, instrument cards, customer records and an upload.

    fuzz/make_corpus.py build-san/server/merko-server
"""
import os
import re
import socket
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
BOUNDARY = b"--------121326090507042"  # the upload's boundary for 13.12.26 09:05:07.042


class Server:
    def __init__(self, binary, *options):
        self.outbox = tempfile.NamedTemporaryFile(suffix=".txt", delete=False).name
        self.proc = subprocess.Popen([binary, "--port", "0", "--outbox", self.outbox, *options],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.proc.stdout.readline().decode()
        self.port = int(re.search(r"PORT (\d+)", line).group(1))

    def stop(self):
        self.proc.terminate()
        self.proc.wait()
        os.unlink(self.outbox)

    def raw(self, body, content_type=b"application/x-www-form-urlencoded"):
        """The whole reply, status line to last byte, to a post as the client sends it."""
        head = (b"POST /serv.php HTTP/1.0\r\nConnection: close\r\nContent-Type: " + content_type +
                b"\r\nContent-Length: " + str(len(body)).encode() +
                b"\r\nHost: 127.0.0.1\r\nAccept: */*\r\nUser-Agent: MERKO/1.191\r\n\r\n")
        with socket.create_connection(("127.0.0.1", self.port)) as s:
            s.sendall(head + body)
            chunks = []
            while True:
                c = s.recv(65536)
                if not c:
                    break
                chunks.append(c)
        return b"".join(chunks)

    def post(self, **fields):
        return self.raw(form(fields))

    def sign_in(self, email):
        self.post(mob="4", comm="25", logEmail=email)
        with open(self.outbox) as f:
            pin = f.read().split()[-1]
        reply = body_of(self.post(mob="4", comm="1", email=email, code=pin))
        found = re.search(rb"cookie='([^']*)'|cookie=\"([^\"]*)\"", reply)
        return (found.group(1) or found.group(2)).decode()


def form(fields):
    return "&".join(urllib.parse.quote_plus(k) + "=" + urllib.parse.quote_plus(v)
                    for k, v in fields.items()).encode()


def body_of(reply):
    return reply.split(b"\r\n\r\n", 1)[1]


def chunked(reply, size=700):
    """The same reply as HTTP/1.1 chunks."""
    head, body = reply.split(b"\r\n\r\n", 1)
    lines = [l for l in head.split(b"\r\n") if not l.lower().startswith(b"content-length")]
    out = b"\r\n".join(lines) + b"\r\nTransfer-Encoding: chunked\r\n\r\n"
    for i in range(0, len(body), size):
        part = body[i:i + size]
        out += b"%x;ext=1\r\n" % len(part) + part + b"\r\n"
    return out + b"0\r\nX-Trailer: 1\r\n\r\n"


def png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    raw = b"".join(b"\0" + b"\xff\x00\x00" * 4 for _ in range(4))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 4, 4, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def qp(data):
    return "".join(chr(b) if 33 <= b <= 126 and b != 61 else "=%02X" % b for b in data).encode()


def multipart(fields, content):
    body = b""
    for k, v in fields.items():
        body += (b"--" + BOUNDARY + b"\r\nContent-Disposition: form-data; name=\"" + k.encode() +
                 b"\"\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                 qp(v.encode()) + b"\r\n")
    body += (b"--" + BOUNDARY + b"\r\nContent-Disposition: form-data; name=\"fname\"; filename=\"1.PNG\""
             b"\r\nContent-Type: image/png\r\nContent-Transfer-Encoding: binary\r\n\r\n" + content + b"\r\n--" +
             BOUNDARY + b"--\r\n")
    return body


# Texts at the edges of the plain reading of XML: references, character data, declarations,
# names, characters XML refuses, and what is left to expat.
XML_EDGES = {
    "edge-references": b"<r a='&lt;&gt;&amp;&quot;&apos;&#65;&#x41F;&#1114111;'>&#9;&#xD7FF;&#xE000;&#xFFFD;</r>",
    "edge-bad-references": b"<r>&#0;&#xD800;&#xFFFE;&#1114112;&nbsp;&#x;&#;&amp</r>",
    "edge-cdata": b"<r><![CDATA[ <a> & ]] ]]]]><![CDATA[]]>]]&gt;</r>",
    "edge-declaration": b"<?xml version='1.0' encoding=\"windows-1251\" standalone='no' ?>\n<r/>\n",
    "edge-declaration-odd": b"<?xml version=\"1.0\"encoding=\"x\"?><r/>",
    "edge-names": b"<a:b-c.d _e:f='1' g.h-i='2'></a:b-c.d  >",
    "edge-characters": b"<r>\t\r\n\xc2\x85\xef\xbf\xbd\xef\xbf\xbe\x01\xed\xa0\x80</r>",
    "edge-duplicates": b"<r a='1' b='2' a='3'/>",
    "edge-comment-pi-doctype": b"<!DOCTYPE r [<!ENTITY e 'x'>]><!-- c --><r>&e;<?p i?></r>",
}


def write(target, name, data):
    d = os.path.join(CORPUS, target)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def processor(name, slot, signed_in, reply, answers=0):
    head = (slot - 1) | (4 if signed_in else 0) | (answers << 3)
    write("reply_processor", name, bytes([head]) + body_of(reply))


def main():
    binary = sys.argv[1]
    srv = Server(binary)
    try:
        anon = srv.post(mob="4", cookie="", comm="50")
        processor("refresh-public", 1, False, anon)
        write("http_reply", "refresh-public", anon)
        write("http_reply", "refresh-public-chunked", chunked(anon))
        processor("refresh-expired", 1, True, srv.post(mob="4", cookie="gone", comm="50"))
        for who in ("investor", "admin", "newcomer"):
            cookie = srv.sign_in(who + "@merko.example")
            refresh = srv.post(mob="4", cookie=cookie, comm="50")
            processor("refresh-" + who, 1, True, refresh, answers=0b11111)
            processor("refresh-" + who + "-no", 1, True, refresh)
            customer = srv.post(mob="4", cookie=cookie, comm="3")
            processor("customer-" + who, 3, True, customer, answers=0b10101)
            write("http_reply", "customer-" + who, customer)
            if who == "newcomer":
                cust_id = re.search(rb"custID=['\"](\d+)", body_of(customer)).group(1).decode()
                fields = {"mob": "4", "comm": "8", "MAX_FILE_SIZE": "7000000", "cookie": cookie,
                          "ltype": "cud0-1_" + cust_id + "~0"}
                body = multipart(fields, png())
                upload = srv.raw(body, b"multipart/form-data; boundary=" + BOUNDARY)
                processor("upload-accepted", 4, True, upload)
                write("http_reply", "upload", upload)
                processor("upload-refused", 4, True, srv.raw(multipart(dict(fields, ltype="x"), png()),
                                                             b"multipart/form-data; boundary=" + BOUNDARY))
                write("form_round_trip", "upload", b"\x01" + b"\x1f".join(
                    (k + "=" + v).encode() for k, v in fields.items()) + b"\0" + png())
        for kvit in ("51", "52", "60", "999999"):
            card = srv.post(mob="4", cookie="", comm="21", order="1", kvit_id=kvit)
            processor("instrument-" + kvit, 2, False, card)
        write("http_reply", "instrument", card)
    finally:
        srv.stop()

    cp = Server(binary, "--charset", "windows-1251")
    try:
        write("http_reply", "refresh-windows-1251", cp.post(mob="4", cookie="", comm="50"))
        write("http_reply", "error-windows-1251", cp.post(mob="4", comm="77"))
    finally:
        cp.stop()

    # The well-formedness check reads the processor's replies without their first byte, and the
    # forms of the plain reading's edges.
    for f in os.listdir(os.path.join(CORPUS, "reply_processor")):
        with open(os.path.join(CORPUS, "reply_processor", f), "rb") as data:
            write("xml_check", f, data.read()[1:])
    for name, text in XML_EDGES.items():
        write("xml_check", name, text)

    # The element and attribute names of every reply, for the processor's mutations.
    names = set()
    for f in os.listdir(os.path.join(CORPUS, "reply_processor")):
        with open(os.path.join(CORPUS, "reply_processor", f), "rb") as data:
            text = data.read()[1:]
        names.update(b"<" + n for n in re.findall(rb"<([A-Za-z_][\w.-]*)", text))
        names.update(b"</" + n + b">" for n in re.findall(rb"</([A-Za-z_][\w.-]*)>", text))
        names.update(b" " + n + b"=" for n in re.findall(rb"\s([A-Za-z_][\w.-]*)=['\"]", text))
    with open(os.path.join(HERE, "reply_processor.dict"), "wb") as d:
        d.write(b"# Element and attribute names of the stand-in service's replies (fuzz/make_corpus.py).\n")
        for n in sorted(names):
            d.write(b'"' + n.replace(b"\\", b"\\\\").replace(b'"', b'\\"') + b'"\n')

    # Replies the service never sends but a server or proxy on the way might.
    for name, data in {
        "until-close": b"HTTP/1.0 200 OK\r\nContent-Type: text/xml\r\n\r\n<r><done>x</done></r>",
        "redirect": b"HTTP/1.0 302 Found\r\nLocation: /x.php\r\nContent-Length: 3\r\n\r\n<r/",
        "server-error": b"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
        "html-meta-charset": b"HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                             b"<html><head><meta charset=\"koi8-r\"></head><body>\xf0\xd2\xc9</body></html>",
        "koi8-header": b"HTTP/1.0 200 OK\r\nContent-Type: text/plain; charset=\"KOI8-R\"\r\n\r\n\xf0\xd2\xc9",
        "xml-utf16-bom": b"HTTP/1.0 200 OK\r\nContent-Type: application/xml\r\n\r\n\xff\xfe<\0r\0/\0>\0",
        "xml-declared-1251": b"HTTP/1.0 200 OK\r\nContent-Type: application/rss+xml; charset=utf-8\r\n\r\n"
                             b"\xef\xbb\xbf<?xml version='1.0' encoding='cp1251'?><r>\xcf\xf0</r>",
    }.items():
        write("http_reply", name, data)
    write_chunked_seeds()


CHUNKED_HEAD = b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nTransfer-Encoding: chunked\r\n\r\n"


def write_chunked_seeds():
    """The chunked framing a server or proxy may use: chunk extensions and trailer fields, plain,
    quoted, many, and near the reader's bounds (16 KB of unparsed framing, 8 KB of header)."""
    body = b"<r><done>\xd0\x93\xd0\xbe\xd1\x82\xd0\xbe\xd0\xb2\xd0\xbe</done></r>"
    for name, data in {
        "chunked-extensions": b"3;a=1;b\r\n<r>\r\n1;q=\"x y\\\"z\"\r\n/\r\n1 ; c = d \r\n>\r\n0;last=1\r\n\r\n",
        "chunked-trailers": b"%x\r\n" % len(body) + body + b"\r\n0\r\nX-One: 1\r\nX-Two: two words\r\n"
                            b"Content-MD5: x\r\n\r\n",
        "chunked-extension-long": b"%x;e=" % len(body) + b"e" * 16000 + b"\r\n" + body + b"\r\n0\r\n\r\n",
        "chunked-trailer-long": b"%x\r\n" % len(body) + body + b"\r\n0\r\nX-Pad: " + b"p" * 16000 +
                                b"\r\n\r\n",
        "chunked-trailer-fields": b"%x\r\n" % len(body) + body + b"\r\n0\r\n" + b"X-T: t\r\n" * 1500 +
                                  b"\r\n",
        "chunked-one-byte-chunks": b"".join(b"1;n=%d\r\n%c\r\n" % (i, c) for i, c in enumerate(body)) +
                                   b"0\r\n\r\n",
        "chunked-hex-sizes": b"0000001A\r\n" + body[:26] + b"\r\n6\r\n" + body[26:] + b"\r\n000\r\n\r\n",
    }.items():
        write("http_reply", name, CHUNKED_HEAD + data)
    # Header fields a few bytes either side of the 8 KB bound, read whole and in pieces alike.
    for name, size in (("header-at-the-bound", 8192), ("header-past-the-bound", 8204)):
        head = b"HTTP/1.1 200 OK\r\n"
        while len(head) + 16 <= size - 2:
            head += b"X-T: t\r\n"
        head += b"X-P: " + b"x" * (size - 2 - len(head) - 7) + b"\r\n\r\n"
        write("http_reply", name, head)

    # Forms the client sends, URL-encoded (first byte even) and as the upload (odd).
    forms = {
        "sign-in": ["mob=4", "comm=1", "email=ivan@mail.ru", "code=4821"],
        "profile": ["mob=4", "comm=4", "save=1", "fio=Иван Петров", "fioLat=Ivan Petrov",
                    "custphone=+7 (900) 123-45-67", "passport_issued=ОВД «Арбат», г. Москва",
                    "mailAdr=ivan+test@mail.ru", "note=50% & more = less"],
        "repeated-and-bare": ["a=1", "a=2", "bare", "=x", "", "b==c"],
        "controls": ["t=tab\there\r\nnext line\0nul", "u=\x7f\x01"],
    }
    for name, lines in forms.items():
        write("form_round_trip", name, b"\x00" + b"\x1f".join(l.encode() for l in lines))
    long_text = "Длинное значение с пробелами в конце строк " * 4 + " \t"
    write("form_round_trip", "upload-long-values",
          b"\x01" + b"\x1f".join(l.encode() for l in [
              "mob=4", "comment=" + long_text, "blank=   ", "eq==3D=", "lead=" + "a" * 75 + "-x"]) + b"\0\xff\0\r\n--")
    # A value whose encoded text starts a line with the boundary's own delimiter.
    write("form_round_trip", "upload-delimiter-in-value",
          b"\x01" + ("cookie=" + "a" * 75).encode() + b"--" + BOUNDARY + b"--\x1fltype=--" + BOUNDARY + b"\0" + png())


if __name__ == "__main__":
    main()
