// Any bytes as a dictionary (a JSON object): converted into a pushed message record, an
// activity record and a probe with a property of every kind, and each value through every
// value conversion.
#include "core/store/MessageDto.h"
#include "core/util/NSDictionary_LK_NSDictionary2Object.h"
#include "core/util/NSObject_TypeEncode.h"
#include "core/wire/EventModel.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>

struct FuzzPlace
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int rank MEMBER rank)
public:
    QString name;
    int rank = 0;
    bool operator==(const FuzzPlace &) const = default;
};

class FuzzProbe : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("__placesClass", "FuzzPlace")
    Q_PROPERTY(bool flag MEMBER flag)
    Q_PROPERTY(char letter MEMBER letter)
    Q_PROPERTY(short small MEMBER small)
    Q_PROPERTY(unsigned short smallUnsigned MEMBER smallUnsigned)
    Q_PROPERTY(int count MEMBER count)
    Q_PROPERTY(unsigned int countUnsigned MEMBER countUnsigned)
    Q_PROPERTY(long wide MEMBER wide)
    Q_PROPERTY(qint64 big MEMBER big)
    Q_PROPERTY(quint64 bigUnsigned MEMBER bigUnsigned)
    Q_PROPERTY(double ratio MEMBER ratio)
    Q_PROPERTY(float weight MEMBER weight)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QByteArray data MEMBER data)
    Q_PROPERTY(QDateTime when MEMBER when)
    Q_PROPERTY(QVariant anything MEMBER anything)
    Q_PROPERTY(QVariantMap extra MEMBER extra)
    Q_PROPERTY(FuzzProbe *nested MEMBER nested)
    Q_PROPERTY(QList<FuzzPlace> places MEMBER places)
    Q_PROPERTY(QVariantList tags MEMBER tags)
public:
    Q_INVOKABLE explicit FuzzProbe(QObject *parent = nullptr) : QObject(parent) {}
    bool flag = false;
    char letter = 0;
    short small = 0;
    unsigned short smallUnsigned = 0;
    int count = 0;
    unsigned int countUnsigned = 0;
    long wide = 0;
    qint64 big = 0;
    quint64 bigUnsigned = 0;
    double ratio = 0;
    float weight = 0;
    QString text;
    QByteArray data;
    QDateTime when;
    QVariant anything;
    QVariantMap extra;
    FuzzProbe *nested = nullptr;
    QList<FuzzPlace> places;
    QVariantList tags;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace NSObject_TypeEncode;
    static const int placeType = qRegisterMetaType<FuzzPlace>("FuzzPlace");
    Q_UNUSED(placeType);

    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QVariantMap dictionary = document.object().toVariantMap();

    NSDictionary_LK_NSDictionary2Object::objectByClass<MessageDto>(dictionary);
    NSDictionary_LK_NSDictionary2Object::objectByClass<FuzzProbe>(dictionary);
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<EventModel>());
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<QVariantList>());
    NSDictionary_LK_NSDictionary2Object::objectByClass(dictionary, QMetaType::fromType<QString>());

    for (const QVariant &value : dictionary) {
        asString(value);
        asNumber(value);
        asInteger(value);
        asDouble(value);
        asDate(value);
        asData(value);
        objectAsBaseClass(value, QMetaType::fromType<QDateTime>());
    }
    return 0;
}

#include "fuzz_dictionary_conversion.moc"
