// What every fuzz target shares: the libFuzzer entry point it defines, a quiet Qt
// application, and a check that stops the run when a round trip does not hold.
//
// A target is one file in targets/ that defines LLVMFuzzerTestOneInput. It is built twice:
// with libFuzzer (scripts/fuzz, Clang) and with ReplayMain.cpp, which feeds it the committed
// corpus and regression inputs once under CTest.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
/// Defined by the targets that adjust libFuzzer's flags before the run; the replay never calls it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

/// Makes sure a QCoreApplication exists and that warnings about bad input stay quiet (they are
/// expected, and would only slow the run down).
void prepare();
/// The same with a QGuiApplication, for targets that lay out text (fonts need one).
void prepareGui();
/// The same with a QApplication on the offscreen platform, for targets that lay out and draw
/// views.
void prepareWidgets();

/// The image views are drawn into, one for the whole run: what falls outside it is clipped, and
/// a new image of a view's size for every input would cost more than the drawing.
QImage& canvas();

/// The input as bytes (a deep copy: nothing may keep pointers into libFuzzer's buffer).
inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// Stops the run with `what` when `holds` is false, so that the fuzzer keeps the input.
void check(bool holds, const char* what);

/// For a target's LLVMFuzzerInitialize: libFuzzer makes no input longer than `length` bytes,
/// whatever -max_len it was given, for a target that reads no more than that: the bytes past
/// it would be mutated and run to no end.
void limitInputLength(int* argc, char*** argv, std::size_t length);

/// A folder of its own for the target's files, on a memory-backed file system where there is
/// one; it lives as long as the process.
QString scratchFolder();

} // namespace fuzz
