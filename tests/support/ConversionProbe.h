#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariant>

// Classes with a property of every kind the dictionary conversion tells apart
// (core/util/NSDictionary_LK_NSDictionary2Object.h): its tests and its fuzz target fill them.

struct ConversionPlace
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int rank MEMBER rank)
public:
    QString name;
    int rank = 0;
    bool operator==(const ConversionPlace &) const = default;
};

class ConversionNested : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString label MEMBER label)
public:
    Q_INVOKABLE explicit ConversionNested(QObject *parent = nullptr) : QObject(parent) {}
    QString label;
};

// Numbers start at values no payload in the tests gives, so that a field left unset shows.
class ConversionProbe : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("__placesClass", "ConversionPlace")
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(char letter MEMBER letter)
    Q_PROPERTY(short small MEMBER small)
    Q_PROPERTY(unsigned short smallUnsigned MEMBER smallUnsigned)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(unsigned int countUnsigned MEMBER countUnsigned)
    Q_PROPERTY(long wide MEMBER wide)
    Q_PROPERTY(qint64 big MEMBER big)
    Q_PROPERTY(quint64 unsignedBig MEMBER unsignedBig)
    Q_PROPERTY(double ratio MEMBER ratio)
    Q_PROPERTY(float weight MEMBER weight)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QByteArray data MEMBER data)
    Q_PROPERTY(QDateTime when MEMBER when)
    Q_PROPERTY(QVariant anything MEMBER anything)
    Q_PROPERTY(QVariantMap extra MEMBER extra)
    Q_PROPERTY(ConversionNested *nested MEMBER nested)
    Q_PROPERTY(QList<ConversionPlace> places MEMBER places)
    Q_PROPERTY(QVariantList tags MEMBER tags)
public:
    Q_INVOKABLE explicit ConversionProbe(QObject *parent = nullptr) : QObject(parent) {}

    // The class info above names the places' class: the conversion finds it by that name.
    static void registerPlaceClass() { qRegisterMetaType<ConversionPlace>("ConversionPlace"); }

    bool flag = false;
    char letter = 0;
    short small = -1;
    unsigned short smallUnsigned = 0;
    int count = -1;
    unsigned int countUnsigned = 0;
    long wide = 0;
    qint64 big = -1;
    quint64 unsignedBig = 7;
    double ratio = -1;
    float weight = -1;
    QString text;
    QByteArray data;
    QDateTime when;
    QVariant anything;
    QVariantMap extra;
    ConversionNested *nested = nullptr;
    QList<ConversionPlace> places;
    QVariantList tags;
};
