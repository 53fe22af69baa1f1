// A feed page of long texts, for the tests and benchmarks that store and show one.
#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace testsupport {

/// A feed page of 20 copies of `item` (an element of a feed answer), each under its own id from
/// `firstId` on, whose description, and title when `longTitles`, is `length` characters long
/// (words of one to nine letters); as compact JSON.
QByteArray longTextPage(const QJsonObject& item, int length, bool longTitles, int firstId);

} // namespace testsupport
