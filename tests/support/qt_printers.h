/*
 * PrintTo overloads that GoogleTest finds by argument lookup, so failing assertions show QString,
 * QStringList and QSize values as readable text.
 */
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

// Lets GoogleTest show Qt strings as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    // A list prints as {"a", "b"}, and an empty list as {}.
    for (int i = 0; i < list.size(); ++i) *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << '}';
}
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }
