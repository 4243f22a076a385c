// The keyboard's configuration buffer built field by field, and the
// item-by-item route: the conversion done step by step through the item
// exports, each loading and saving the profile file, as the reference that
// the one-save conversions must match byte for byte.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "velmorSdk.h"

namespace onboard {

// Cells are numbered row by row over six rows of 22, so row 1, column 3 is cell 25 and the last of
// the 132 is cell 131.
constexpr int kColumns = 22;
constexpr int kCells = 6 * kColumns;

// A key name table and a key matrix, as the application may install them.
struct KeyTables {
    std::map<int32_t, std::string> names;
    // The braces start each cell at 0, which the route functions read as a cell without a key.
    std::array<int32_t, kCells> matrix{};

    // The route functions take a KeyTables argument of their own, so a comparison with the
    // library's conversions holds only if the same tables were installed first.
    void install() const {
        CVelmorXML_KeyboardKeyCodeAndCharacterListMapInit(names);
        CVelmorXML_KeyboardKeyCodeMatrixInit(matrix.data());
    }
};

// 132 distinct known keys, one in every cell, so that every entry binds.
inline KeyTables everyCellAKey() {
    // Codes run from 4 to 135, so none is 0 (no key) and none repeats: cell 0 gets code 4 and the
    // name "Key 0".
    KeyTables tables;
    for (int cell = 0; cell < kCells; ++cell) {
        tables.matrix[cell] = 4 + cell;
        tables.names[4 + cell] = "Key " + std::to_string(cell);
    }
    return tables;
}

// The layout in bytes: four-byte entries from 0, ten macro blocks of 256 from 1536, colour tables
// at 4156 and 4608, and 14 light pages of 512 from 5120, which end exactly at kSize. The setters
// return the buffer so that calls can be chained. They check no ranges: callers keep rows below 6,
// columns below 22 and macro blocks below 10.
class Buffer {
public:
    static constexpr std::size_t kSize = 12288;

    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }

    Buffer& key(int row, int column, int t, int a, int b = 0, int c = 0) {
        return put(4 * (row * kColumns + column), {t, a, b, c});
    }
    // The header of macro block i: its run mode minus 1 and repeat count.
    Buffer& macroHeader(int i, int runModeMinusOne, int repeat) {
        bytes_[1536 + 256 * i + 1] = static_cast<unsigned char>(runModeMinusOne);
        bytes_[1536 + 256 * i + 5] = static_cast<unsigned char>(repeat);
        return *this;
    }
    // Event n of macro block i.
    Buffer& macroEvent(int i, int n, int code, int kind, int delayHigh, int delayLow) {
        // Events follow the eight header bytes, so 62 of them fill the block: 8 + 4 * 62 = 256. An
        // n of 62 would land in the next block's header.
        return put(1536 + 256 * i + 8 + 4 * n, {code, kind, delayHigh, delayLow});
    }
    Buffer& colour(int slot, int row, int column, int red, int green, int blue) {
        return put((slot == 0 ? 4156 : 4608) + 3 * (row * kColumns + column), {red, green, blue});
    }
    // The first word (little-endian) of light page p.
    Buffer& pageWord(int p, uint32_t word) {
        return put(5120 + 512 * p, {int(word & 0xFF), int(word >> 8 & 0xFF), int(word >> 16 & 0xFF), int(word >> 24)});
    }
    Buffer& pageByte(int p, int offset, int value) { return put(5120 + 512 * p + offset, {value}); }
    // The two modes of page p at offset 4 + 20 k, nine bytes each.
    Buffer& modes(int p, int k, const std::array<int, 9>& first, const std::array<int, 9>& second) {
        // For p = 5 and k = 1 this is 5120 + 2560 + 4 + 20 = 7704. The last two of the 20 bytes
        // are left as they were.
        std::size_t at = 5120 + 512 * p + 4 + 20 * k;
        for (int i = 0; i < 9; ++i) {
            bytes_[at + i] = static_cast<unsigned char>(first[i]);
            bytes_[at + 9 + i] = static_cast<unsigned char>(second[i]);
        }
        return *this;
    }

private:
    // Writes the values to consecutive bytes and keeps the low eight bits of each, so 262 becomes
    // 6.
    Buffer& put(std::size_t at, std::initializer_list<int> values) {
        for (int value : values) bytes_[at++] = static_cast<unsigned char>(value);
        return *this;
    }
    // Starts as zeros, so an entry never set has type 0 and code 0, which the route takes as
    // unbound.
    std::vector<unsigned char> bytes_ = std::vector<unsigned char>(kSize);
};

// A buffer with every region filled: each of the 132 entries bound (all six
// binding types, 22 macro bindings), ten macros of 62 events of every kind,
// both custom lights coloured in every cell, a lowest set bit on every light
// page.
inline Buffer fullBuffer() {
    Buffer buffer;
    const int types[] = {0, 1, 16, 19, 7, 18};
    for (int cell = 0; cell < kCells; ++cell) {
        int t = types[cell % 6];
        // Cell 3, for example, gets type 19 with the bytes 227, 7 and 3, which customEventKey
        // turns into the value "8,3".
        buffer.key(cell / kColumns, cell % kColumns, t, t == 18 ? cell % 3 : 224 + cell % 9, 4 + cell % 50, cell % 4);
    }
    const int kinds[] = {0x10, 0x00, 0x11, 0x01, 0x42};
    const int codes[] = {4, 1, 2, 41, 4, 200, 30};
    for (int i = 0; i < 10; ++i) {
        buffer.macroHeader(i, i % 3, 1 + i);
        for (int n = 0; n < 62; ++n) {
            // The list lengths 7 and 5 share no factor, so 35 events in a row pair every code
            // position with every kind. The low delay byte stays at 254 or less, so no block holds
            // the 0xFF that makes macrosDataInfo stop.
            buffer.macroEvent(i, n, codes[(n + i) % 7], kinds[n % 5], n % 3, (10 * n + i) % 255);
        }
    }
    for (int cell = 0; cell < kCells; ++cell) {
        // Red here and green in the other table are at least 1, so no cell is black and none is
        // left out of the custom lights.
        buffer.colour(0, cell / kColumns, cell % kColumns, 1 + cell, 255 - cell, cell % 7);
        buffer.colour(1, cell / kColumns, cell % kColumns, cell % 5, 1, 2 * cell % 256);
    }
    // Bit 3 is the lowest set bit, so the route reads the byte at 4 + 8 * 3 = 28 and finds 7.
    buffer.pageWord(0, 0x8).pageByte(0, 4 + 8 * 3, 7);
    for (int p = 1; p <= 10; ++p) {
        int k = p % 4;
        // The top bit is set as well, so that a conversion which picked the highest set bit would
        // give a different result.
        buffer.pageWord(p, 1u << k | 0x80000000u);
        buffer.modes(p, k, {100, p, 255, 0, p, 1, 2, 3, p % 16}, {50, 4, 0, 255, 9, 8, 7, 6, (p + 5) % 16});
    }
    return buffer;
}

// Counts the saves of the files in a directory: every save renames a new
// file, under a name of its own, over the old one. (Counting the renames by
// that name, not the target's: the kernel merges identical queued events.)
class SaveCounter {
public:
    // Non-blocking, because take() reads until nothing is queued and would otherwise wait there
    // for the next save. Saves made before construction are not counted.
    explicit SaveCounter(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd_, directory.c_str(), IN_MOVED_FROM);
    }
    ~SaveCounter() { close(fd_); }
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    // The saves since the last call.
    int take() {
        int saves = 0;
        alignas(inotify_event) char events[4096];
        // One read may not hold all queued events, so reading goes on until it returns 0 or an
        // error, which is how an empty queue shows itself here.
        for (ssize_t length; (length = read(fd_, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // The mask is tested because the kernel can also queue events that were not asked
                // for, such as a queue overflow.
                saves += (event->mask & IN_MOVED_FROM) != 0;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return saves;
    }

private:
    int fd_;
};

// The item-by-item route: every step through its item export, in order.
// Each function returns the bytes that the conversion writes to standard
// output. The tables are those installed in the library.
namespace route {

inline std::string decimal(long value) { return std::to_string(value); }

// Null means that the code has no name. The pointer leads into the map's own string, so it holds
// only while that entry stays unchanged.
inline const char* nameOf(const KeyTables& tables, int32_t code) {
    auto found = tables.names.find(code);
    return found == tables.names.end() ? nullptr : found->second.c_str();
}

// Walks the entries in order and replaces the key item of each bound one. A cell without a key is
// passed over, but a key without a name ends the whole walk, after its bytes have gone into the
// output.
inline std::string customEventKey(const char* path, const char* key, const unsigned char* buffer,
                                  const KeyTables& tables) {
    static const std::map<int, int> F = {{16, 0}, {17, 1}, {18, 2}, {19, 3},  {20, 4},  {21, 5},
                                         {22, 6}, {48, 8}, {50, 9}, {52, 10}, {35, 11}, {32, 12}};
    static const std::map<int, int> G = {{1, 0}, {2, 2}, {4, 1}, {8, 5}, {16, 6}, {255, 4}};
    // One bit for each code from 224 to 231: 224 gives 1, 225 gives 2, 231 gives 128. Other codes
    // give 0.
    auto M = [](int code) { return code >= 224 && code <= 231 ? 1 << (code - 224) : 0; };
    // A code missing from the table gives 0, the same as a code that the table maps to 0.
    auto lookup = [](const std::map<int, int>& table, int code) {
        auto found = table.find(code);
        return found == table.end() ? 0 : found->second;
    };
    unsigned char headers[10][8];
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 8; ++j) headers[i][j] = buffer[1536 + 256 * i + j];
    }
    std::string out;
    // Counts the type 16 entries that have a named key: the first is bound to macro 0, the next to
    // macro 1. Only the order of the entries decides which macro a key gets.
    int n = 0;
    for (int e = 0; e < kCells; ++e) {
        int t = buffer[4 * e], a = buffer[4 * e + 1], b = buffer[4 * e + 2], c = buffer[4 * e + 3];
        // Entry {0, 4, 0, 0} puts out 0, 4 and then all four bytes again as 0, 4, 0, 0; an unbound
        // entry puts out just 0, 0.
        out += char(t);
        if (t == 0) out += char(a);
        if (t == 0 && a == 0) continue;
        out += {char(t), char(a), char(b), char(c)};
        int32_t code = tables.matrix[e];
        if (code == 0) continue;
        const char* name = nameOf(tables, code);
        if (name == nullptr) break;
        std::string operateType, repeatNum = "1", mode = "1", value;
        if (t == 0) {
            operateType = "0", value = decimal(a);
        } else if (t == 1) {
            operateType = "0", value = "-10";
        } else if (t == 16) {
            operateType = "1", value = decimal(n);
            // There are ten headers, so an eleventh macro binding keeps "1" for both. The header
            // holds the mode less 1, so a 2 becomes "3".
            if (n < 10) repeatNum = decimal(headers[n][5]), mode = decimal(headers[n][1] + 1);
            ++n;
        } else if (t == 19) {
            char text[32];
            // With c at 0, b is the key: 225, 6, 0 gives "2,6". Otherwise a and b both add a bit
            // and c is the key: 224, 225, 4 gives "3,4".
            if (c == 0) {
                std::snprintf(text, sizeof text, "%d,%d", M(a), b);
            } else {
                std::snprintf(text, sizeof text, "%d,%d", M(a) + M(b), c);
            }
            operateType = "2", value = text;
        } else if (t == 7) {
            operateType = "3", value = decimal(lookup(F, a));
        } else if (t == 18) {
            operateType = "4", value = decimal(a == 1 ? 3 : lookup(G, b));
        } else {
            continue;
        }
        std::string keyCode = decimal(code);
        // The delete has to come first; after the add it would reach the item just written.
        CVelmorXML_DeleteProFileMacroWithKeyInfoItem(path, key, keyCode.c_str());
        CVelmorXML_AddProFileMacroWithKeyInfoItem(path, key, keyCode.c_str(), name, operateType.c_str(),
                                                  repeatNum.c_str(), mode.c_str(), value.c_str());
    }
    return out;
}

inline std::string macrosDataInfo(const char* path, const char* key, const unsigned char* buffer,
                                  const KeyTables& tables) {
    std::string out;
    for (int i = 0; i < 10; ++i) {
        const unsigned char* area = buffer + 1536 + 256 * i + 8;
        // Byte 7 is the low delay byte of event 1. A 0xFF there ends the walk over all blocks, so
        // later macros are not read either.
        if (area[7] == 0xFF) break;
        std::list<KeyOrMouseEventStu> events;
        for (int n = 0; n < 62; ++n) {
            int k = area[4 * n], f = area[4 * n + 1], d1 = area[4 * n + 2], d2 = area[4 * n + 3];
            if (k == 0) continue;
            out += {char(d1), char(d2)};
            // 0x10 and 0x00 are key down and up, 0x11 and 0x01 mouse down and up. Any other kind,
            // such as 0x42, counts as a key going down.
            bool mouse = f == 0x11 || f == 0x01, press = !(f == 0x00 || f == 0x01);
            KeyOrMouseEventStu event{};
            std::snprintf(event.mark, sizeof event.mark, "mark-0123456789");
            std::snprintf(event.delay, sizeof event.delay, "%d", d1 * 256 + d2);
            std::snprintf(event.type, sizeof event.type, "%s", mouse ? "mouse" : "key");
            std::snprintf(event.operateExplain, sizeof event.operateExplain, "%s", press ? "down" : "up");
            // A mouse event with a code other than 1, 2 or 4 keeps the type "mouse" but is written
            // like a key, with its raw code.
            const char* button = !mouse ? nullptr : k == 1 ? "Left" : k == 4 ? "Center" : k == 2 ? "Right" : nullptr;
            if (button != nullptr) {
                int down = k == 1 ? 513 : k == 4 ? 519 : 516;
                std::snprintf(event.keyCode, sizeof event.keyCode, "%d", press ? down : down + 1);
                std::snprintf(event.codeName, sizeof event.codeName, "%s Click %s", button, press ? "Down" : "Up");
            } else {
                const char* name = nameOf(tables, k);
                std::snprintf(event.keyCode, sizeof event.keyCode, "%d", k);
                std::snprintf(event.codeName, sizeof event.codeName, "%s", name == nullptr ? "keyMouse" : name);
            }
            events.push_back(event);
        }
        // The delete is skipped too, so a block without events leaves the profile as it is.
        if (events.empty()) continue;
        std::string index = decimal(i), name = "Macro" + index;
        CVelmorXML_DeleteProFileBindMacroNode(path, key, index.c_str());
        CVelmorXML_AddProFileBindMacroItem(path, key, events, index.c_str(), name.c_str());
    }
    return out;
}

inline std::string customLightRGB(const char* path, const char* key, const unsigned char* buffer,
                                  const KeyTables& tables) {
    std::string out;
    for (int s = 0; s < 2; ++s) {
        const unsigned char* colours = buffer + (s == 0 ? 4156 : 4608);
        std::vector<CustomLightItemStu> items;
        for (int e = 0; e < kCells; ++e) {
            int r = colours[3 * e], g = colours[3 * e + 1], b = colours[3 * e + 2];
            out += {char(r), char(g), char(b)};
            // Black is tested before the key, so a dark cell without a key does not end the table.
            // A lit one does, but the items gathered so far are still saved.
            if (r == 0 && g == 0 && b == 0) continue;
            int32_t code = tables.matrix[e];
            const char* name = code == 0 ? nullptr : nameOf(tables, code);
            if (name == nullptr) break;
            CustomLightItemStu item{};
            std::snprintf(item.keyCode, sizeof item.keyCode, "%d", code);
            std::snprintf(item.codeName, sizeof item.codeName, "%s", name);
            // indexX is the row and indexY the column: cell 25 gives 1 and 3.
            item.indexX = e / kColumns, item.indexY = e % kColumns;
            item.colorR = r, item.colorG = g, item.colorB = b, item.transparentNum = 128;
            items.push_back(item);
        }
        std::string index = decimal(s), name = "Custom " + index;
        if (!CVelmorXML_IsExistenceSelectCustomLightNode(path, key, index.c_str())) {
            CVelmorXML_AddProFileCustomLightNode(path, key, index.c_str(), name.c_str(), "UnUsing", -1);
        }
        // Runs even when no items follow, and only after the node is known to exist.
        CVelmorXML_ClearProFileCustomLightNode(path, key, index.c_str());
        for (const CustomLightItemStu& item : items)
            CVelmorXML_AddProFileCustomLightDataInfo(path, key, index.c_str(), item);
    }
    return out;
}

// The lowest set bit of a page's first word selects the record to use. Page 0 gives the index of
// the light in use, pages 1 to 10 two modes each, and pages 11 to 13 have no effect.
inline std::string lightConfigInfo(const char* path, const char* key, const unsigned char* buffer) {
    std::string out;
    for (int p = 0; p < 14; ++p) {
        const unsigned char* page = buffer + 5120 + 512 * p;
        uint32_t word = page[0] | page[1] << 8 | page[2] << 16 | uint32_t(page[3]) << 24;
        int k = 0;
        while (k < 31 && !(word >> k & 1)) ++k;
        if (p == 0) {
            CVelmorXML_ModifyProFileMouseLightUsingIndex(path, key, 0, page[4 + 8 * k]);
        } else if (p <= 10 && 4 + 20 * k + 18 <= 512) {
            // The condition lets k run up to 24, where the modes end at byte 502 of the page. A
            // page without a set bit has k = 31 and is skipped.
            for (int half = 0; half < 2; ++half) {
                const unsigned char* d = page + 4 + 20 * k + 9 * half;
                out.append(reinterpret_cast<const char*>(d), 9);
                // Page 1 gives types 0 and 1, page 10 gives 18 and 19.
                int type = 2 * p - 2 + half;
                if (CVelmorXML_IsProFileAlreadyHaveLightInfo(path, key, 0, type)) {
                    CVelmorXML_ModifyProFileLightInfoItem(path, key, 0, type, 0, type, d[0], d[1], d[2], d[3], d[4],
                                                          d[5], d[6], d[7], d[8] >> 1 & 7, d[8] & 1, 0, 0);
                } else {
                    CVelmorXML_AddProFileLightInfoItem(path, key, 0, type, d[0], d[1], d[2], d[3], d[4], d[5], d[6],
                                                       d[7], d[8] >> 1 & 7, d[8] & 1, 0, 0);
                }
            }
        }
    }
    return out;
}

// All four in the order the application calls them.
inline std::string all(const char* path, const char* key, const unsigned char* buffer, const KeyTables& tables) {
    return customEventKey(path, key, buffer, tables) + macrosDataInfo(path, key, buffer, tables) +
           customLightRGB(path, key, buffer, tables) + lightConfigInfo(path, key, buffer);
}

}  // namespace route

// The four conversions in the same order.
inline void convertAll(const char* path, const char* key, const unsigned char* buffer) {
    CVelmorXML_ProFilesDataDeal_CustomEventKey(path, key, buffer);
    CVelmorXML_ProFilesDataDeal_MacrosDataInfo(path, key, buffer);
    CVelmorXML_ProFilesDataDeal_CustomLightRGB(path, key, buffer);
    CVelmorXML_ProFilesDataDeal_LightConfigInfo(path, key, buffer);
}

}  // namespace onboard
