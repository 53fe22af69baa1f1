// The bytes of a keyed archive, as KeyedArchiver writes them and KeyedUnarchiver reads them.
//
// An archive is one CBOR (RFC 8949) map:
//
//   {"archiver": "ferrolin.keyed-archive", "version": 1, "root": <value>}
//
// where a <value> is
//   null                 CBOR null
//   bool                 CBOR false / true
//   integer              CBOR integer (64-bit signed range)
//   double               CBOR float
//   string               CBOR text string (UTF-8)
//   data                 CBOR byte string
//   date                 tag 0 around an ISO 8601 text in UTC with milliseconds
//   array                CBOR array of <value>
//   set                  tag 258 around a CBOR array of distinct <value> (a reader does not
//                        check that they are distinct)
//   dictionary           CBOR map from text string to <value>
//   object               tag 27 around the array [<class name text>, {key text: <value>}]
//
// Collections and objects nest at most `maxDepth` levels. Readers reject anything else
// (other tags, non-text keys, repeated keys, wrong shapes, trailing bytes, deeper nesting)
// as a damaged archive. A newer `version` is refused rather than guessed at.
#pragma once

#include <QtCborCommon>

namespace storage::KeyedArchiveFormat {

inline constexpr const char* archiverName = "ferrolin.keyed-archive";
inline constexpr qint64 version = 1;
inline constexpr QCborTag setTag = QCborTag(258);
inline constexpr QCborTag objectTag = QCborTag(27);
inline constexpr int maxDepth = 100;

} // namespace storage::KeyedArchiveFormat
