#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The fields of a form POST, kept in ascending order of name as they are sent.
using FormFields = QMap<QString, QString>;

namespace FormEncoding {

// "name=value&..." with every name and value percent-encoded as UTF-8, leaving only
// A-Z a-z 0-9 - . _ ~ as they are (so "+" travels as %2B, never to be read as a blank).
QByteArray encode(const FormFields &fields);

} // namespace FormEncoding
