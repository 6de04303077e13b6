#pragma once
// How wide the game's face sets a line of words, without drawing it: each printable letter's
// advance in thousandths of the face's height, regular and bold, as the desktop renders them
// (desktop_screenshots_test holds the faces to it). Tests that box words on a headless screen use it.

#include <string_view>

namespace shapes {

inline constexpr unsigned short kAdvance[2][95] = {
    {
        293, 266, 273, 724, 598, 859, 720, 156, 256, 256, 381, 547, 226, 391, 216, 469,
        571, 378, 581, 585, 647, 627, 579, 568, 593, 579, 195, 200, 547, 508, 547, 547,
        1094, 703, 695, 771, 770, 692, 625, 771, 844, 278, 614, 655, 633, 981, 825, 913,
        612, 913, 618, 662, 655, 819, 716, 938, 707, 648, 724, 302, 469, 302, 469, 469,
        273, 677, 707, 596, 707, 595, 366, 677, 677, 289, 285, 572, 282, 947, 677, 677,
        707, 707, 458, 539, 402, 677, 553, 740, 548, 548, 549, 378, 391, 378, 469,
    },
    {
        293, 288, 273, 717, 636, 859, 731, 156, 273, 273, 381, 547, 245, 391, 238, 469,
        578, 393, 588, 599, 653, 629, 581, 547, 581, 581, 195, 195, 547, 508, 547, 547,
        1094, 703, 723, 777, 783, 700, 625, 777, 871, 304, 626, 667, 642, 982, 830, 902,
        623, 902, 632, 688, 661, 845, 737, 938, 716, 670, 742, 321, 469, 321, 469, 469,
        273, 675, 703, 601, 703, 602, 367, 675, 683, 302, 287, 569, 300, 938, 682, 675,
        703, 703, 486, 543, 401, 682, 548, 728, 557, 539, 540, 391, 391, 391, 469,
    },
};
// A letter outside printable ASCII (a middle dot, an accent): as wide as a wide letter.
inline constexpr unsigned short kOtherAdvance = 720;

// The widest line of `text`, in units of the face's height.
inline float wordsWidth(std::string_view text, bool bold) {
    float widest = 0, line = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            line = 0;
            continue;
        }
        if (c >= 0x80 && c < 0xc0) continue;  // the rest of a letter's UTF-8 bytes
        line += (c >= 32 && c < 127 ? kAdvance[bold ? 1 : 0][c - 32] : kOtherAdvance) / 1000.0f;
        if (line > widest) widest = line;
    }
    return widest;
}

}  // namespace shapes
