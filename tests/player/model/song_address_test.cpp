/** Addresses of songs: normalized or refused. */

#include "player/model/song_address.h"

#include "player/list/m3u.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
  const char* name;
  std::string text;
  std::string address; // empty: refused
};

const std::string kLong(5000, 'a');

const TCase kCases[] = {
    {"AbsolutePath", "/m/a b.mp3", "/m/a b.mp3"},
    {"RelativePath", "sub/../a.mp3", "/list/a.mp3"},
    {"ParentFolder", "../../../a.mp3", "/a.mp3"},
    {"TwoSlashes", "//host/share/a.mp3", "/host/share/a.mp3"},
    {"PathWithPercent", "/m/100%41.mp3", "/m/100%41.mp3"},
    {"PathWithScheme", "/av://lavfi:x", "/av:/lavfi:x"},
    {"PathWithControl", "/m/a\nb.mp3", "/m/a\nb.mp3"},
    {"PathWithNul", std::string("/m/a\0.mp3", 9), ""},
    {"LongPath", "/" + kLong, ""},
    {"NameWithColon", "Part 1: a.mp3", "/list/Part 1: a.mp3"},
    {"NameLikeScheme", "data:audio/wav;base64,UklGRg", "/list/data:audio/wav;base64,UklGRg"},
    {"NameLikeConcat", "concat:/etc/passwd|/etc/group", "/list/concat:/etc/passwd|/etc/group"},
    {"BlankBeforeScheme", " av://lavfi:x", "/list/ av:/lavfi:x"},
    {"EncodedScheme", "%61v://lavfi:x", "/list/%61v:/lavfi:x"},

    {"FileUrl", "file:///m/a%20b%C3%A4.mp3", "/m/a bä.mp3"},
    {"FileUrlUpperCase", "FILE:///m/a.mp3", "/m/a.mp3"},
    {"FileUrlOneSlash", "file:/m/a.mp3", "/m/a.mp3"},
    {"FileUrlLocalHost", "file://LocalHost/m/a.mp3", "/m/a.mp3"},
    {"FileUrlUpwards", "file:///m/%2e%2e/%2E./a.mp3", "/a.mp3"},
    {"FileUrlQueryIsPath", "file:///m/a?b#c.mp3", "/m/a?b#c.mp3"},
    {"FileUrlBrokenPercent", "file:///m/100%/%zz%4", "/m/100%/%zz%4"},
    {"FileUrlTwiceEncoded", "file:///m/a%2520b.mp3", "/m/a%20b.mp3"},
    {"FileUrlEncodedLine", "file:///m/a%0Ab.mp3", "/m/a\nb.mp3"},
    {"FileUrlNul", "file:///m/a%00.mp3", ""},
    {"FileUrlOtherHost", "file://host/m/a.mp3", ""},
    {"FileUrlRelative", "file:a.mp3", ""},
    {"FileUrlEncodedSlash", "file:%2Fetc/passwd", ""},
    {"FileUrlNoPath", "file://localhost", ""},
    {"FileUrlLong", "file:///" + kLong, ""},

    {"Http", "http://radio.example:8000/音 b.mp3?x=1#y", "http://radio.example:8000/音%20b.mp3?x=1#y"},
    {"Https", "HTTPS://user:word@radio.example/a", "https://user:word@radio.example/a"},
    {"HttpNumber", "http://[::1]:80/a", "http://[::1]:80/a"},
    {"HttpHostOnly", "http://radio.example", "http://radio.example"},
    {"HttpControl", "http://radio.example/a\r\nHost: b\x7f", "http://radio.example/a%0D%0AHost:%20b%7F"},
    {"HttpNul", std::string("http://h/a\0b", 12), "http://h/a%00b"},
    {"HttpHostControl", "http://radio\r\n.example/a", ""},
    {"HttpHostForeign", "http://r\u00e4dio.example/a", ""},
    {"HttpNoHost", "http:///a", ""},
    {"HttpNoName", "http://user@:80/a", ""},
    {"HttpOneSlash", "http:/radio.example/a", ""},
    {"HttpLong", "http://radio.example/" + kLong, ""},
};

/** With "://" whatever follows; the audio library knows most of these. */
const char* const kSchemes[] = {"archive", "av",   "bluray", "concat", "data",  "edl",     "fd",  "ffmpeg",
                                "ftp",     "hls",  "http+x", "ipfs",   "lavfi", "memory",  "mf",  "pipe",
                                "rtmp",    "rtsp", "sftp",   "slice",  "smb",   "subfile", "tcp", "unix",
                                "ytdl",    "AV",   "1x",     "_x",     "x.y-z"};

/** Refused also after the list was saved and read again; its text is short and has one line. */
void expect_refused_for_good(const TSongAddress& refused) {
  EXPECT_NE(refused.refusal, "");
  EXPECT_LE(refused.text.size(), 1024U);
  EXPECT_EQ(refused.text.find_first_of("\r\n\x7f"), std::string::npos);
  TSong song;
  song.path = refused.text;
  const TSongs back = parse_m3u(m3u_text({song}, "/list"), "/list");
  ASSERT_EQ(back.size(), 1U);
  EXPECT_EQ(back[0].path, refused.text);
  EXPECT_TRUE(!back[0].error.empty() || is_file_path(back[0].path)) << back[0].path;
}

} // namespace

TEST(SongAddress, IsAFileOrAnHttpUrlOrRefusedWithAReason) {
  for (const TCase& one : kCases) {
    SCOPED_TRACE(one.name);
    const TSongAddress address = song_address(one.text, "/list");
    if (one.address.empty()) {
      expect_refused_for_good(address);
      continue;
    }
    EXPECT_EQ(address.text, one.address);
    EXPECT_EQ(address.refusal, "");
    EXPECT_EQ(song_address(address.text, "/elsewhere").text, address.text) << "checked again it is the same";
  }
}

TEST(SongAddress, AnotherSchemeIsNoSongWhateverFollows) {
  for (const char* const scheme : kSchemes)
    for (const char* rest : {"lavfi:anullsrc,ametadata=mode=print:file=/home/me/precious.txt", "", "host/a.mp3"}) {
      const TSongAddress address = song_address(std::string(scheme) + "://" + rest, "/list");
      EXPECT_EQ(address.refusal, "only files and http(s) addresses are songs") << scheme << rest;
      expect_refused_for_good(address);
    }
}

TEST(SongAddress, WhatAnotherPlayerPlaysIsAPathOnlyWhereItSaysSo) {
  EXPECT_EQ(local_path("/m/100%41.mp3"), "/m/100%41.mp3");
  EXPECT_EQ(local_path("file:///m/a%20b.mp3"), "/m/a b.mp3");
  for (const char* text : {"", "station:track:4", "http://radio.example/a", "file://host/a", "a.mp3"})
    EXPECT_EQ(local_path(text), "") << text;
}
