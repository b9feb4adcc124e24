// The profile picture's upload: only from a signed-in user, only a picture, only within bounds,
// and nothing of it left on disk otherwise.

#include "RawHttp.h"
#include "ServerSuite.h"
#include "Uploads.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// Empty fixture: these tests share ServerSuite's single server and its hour's clock advance before
// each test.
class UploadTest : public ServerSuite
{};

const QByteArray uploadPath = "/verazarErerEdidiz/upload";

// Lower-case hex MD5; a stored picture is served under /pictures/<md5>.jpg, which the tests probe
// for 200 or 404.
QString md5Of(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Names containing ".upload-" in the pictures directory, hidden files included because such names
// start with a dot; empty means no partial upload remains.
QStringList temporaryFiles(const DevServerProcess &server)
{
    return QDir(server.dataDir() + "/pictures").entryList(QDir::Files | QDir::Hidden).filter(".upload-");
}

} // namespace

TEST_F(UploadTest, OnlyAPngOrAJpegThatDecodesIsStored)
{
    ApiClient client = signedIn(staffPhone);
    const QByteArray png = pictureOf("PNG", 40, 30);
    const QByteArray jpeg = pictureOf("JPEG", 40, 30);
    QByteArray damagedPng = png;
    // Flipping bits in a middle byte keeps the picture's start intact, so only decoding its data
    // can reveal the damage.
    damagedPng[damagedPng.size() / 2] = char(damagedPng[damagedPng.size() / 2] ^ 0x55);
    const char *notAPicture = "只能上传PNG或JPEG图片";
    struct Case
    {
        const char *name;
        QByteArray picture;
        const char *code;
        const char *desc;
    };
    const Case cases[] = {
        {"PNG", png, "0000", "上传成功"},
        {"JPEG", jpeg, "0000", "上传成功"},
        {"text", "a few words, not a picture", "9004", notAPicture},
        {"BMP", pictureOf("BMP", 40, 30), "9004", notAPicture},
        {"JPEG start only", QByteArray("\xFF\xD8\xFF\xE0\0\0picture\0bytes", 20), "9004", notAPicture},
        {"JPEG cut short", jpeg.left(jpeg.size() / 2), "9004", notAPicture},
        {"PNG with damaged data", damagedPng, "9004", notAPicture},
        {"PNG wider than 8192 pixels", pictureOf("PNG", 8193, 2), "9004", "图片不能大于8192×8192像素"},
    };
    for (const auto &c : cases) {
        // Every case posts with the same client's sign, so only the picture differs between cases.
        const auto reply =
            server->postRaw(uploadPath, uploadBody(uploadFields(client.sign, c.picture), c.picture), uploadType);
        const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
        EXPECT_EQ(code(answer), c.code) << c.name;
        EXPECT_EQ(answer["desc"].toString(), QString::fromUtf8(c.desc)) << c.name;
        const bool stored = qstrcmp(c.code, "0000") == 0;
        // The stored file is looked up under .jpg whatever format was sent; only code 0000 expects
        // it served.
        EXPECT_EQ(server->get("/pictures/" + md5Of(c.picture) + ".jpg").status, stored ? 200 : 404) << c.name;
    }
    // Accepted or refused, no temporary upload file may be left behind.
    EXPECT_TRUE(temporaryFiles(*server).isEmpty());
}

TEST_F(UploadTest, APictureWithoutAValidSignIsRefusedBeforeAByteOfItIsWritten)
{
    const QByteArray picture = pictureOf("PNG", 600, 600);
    // A sign of 32 hex digits that no login gave out.
    const ApiClient::Fields fields = uploadFields("0123456789abcdef0123456789abcdef", picture);
    const QByteArray body = uploadBody(fields, picture);
    // The head, the text parts and the first 64 KB of the picture: the answer comes before the
    // rest is sent, and no file was started for it.
    QByteArray start = RawHttp::request(
        "POST", uploadPath, {}, {"Content-Type: " + uploadType, "Content-Length: " + QByteArray::number(body.size())});
    // The text parts come from the same fields as body, and Content-Length announces all of body
    // while only a prefix is sent.
    for (const auto &[name, value] : fields)
        start += textPart(name.toUtf8(), value.toUtf8());
    start += pictureHead() + picture.left(64 << 10);
    RawHttp::Connection connection(server->port());
    // KeepOpen leaves the write side open, so an answer can only come from the server deciding
    // before the body ends.
    const QByteArray reply = connection.exchange(start, RawHttp::Ending::KeepOpen, 5000);
    EXPECT_EQ(code(RawHttp::json(reply)), "9002");
    EXPECT_TRUE(temporaryFiles(*server).isEmpty());
    // The picture was not stored either.
    EXPECT_EQ(server->get("/pictures/" + md5Of(picture) + ".jpg").status, 404);
}

TEST_F(UploadTest, TextPartsThatAreNotUtf8AreRefusedWith400)
{
    ApiClient client = signedIn(staffPhone);
    // A tiny picture: the refusal must come from the invalid text part alone.
    const QByteArray picture = pictureOf("PNG", 8, 8);
    struct Case
    {
        const char *name;
        QByteArray part;
    };
    const Case cases[] = {
        {"value", textPart("net", "\xFF\xFE")},
        {"name", textPart("\xC0\xAF", "1")},
    };
    for (const auto &c : cases) {
        // RawHttp is used so the status line can be read; request adds a Content-Length covering
        // the extra part plus the body.
        const QByteArray reply = RawHttp::exchange(
            server->port(),
            RawHttp::request("POST", uploadPath, c.part + uploadBody(uploadFields(client.sign, picture), picture),
                             {"Content-Type: " + uploadType}));
        EXPECT_EQ(RawHttp::status(reply), 400) << c.name;
        EXPECT_EQ(code(RawHttp::json(reply)), "9001") << c.name;
    }
    EXPECT_EQ(server->get("/pictures/" + md5Of(picture) + ".jpg").status, 404);
    // The request log, which keeps no such text, still reads.
    EXPECT_EQ(server->get("/dev/requests").status, 200);
}

TEST_F(UploadTest, UploadsOverTheirBoundsAreRefused)
{
    ApiClient client = signedIn(staffPhone);
    const QByteArray picture = pictureOf("PNG", 8, 8);
    const QByteArray body = uploadBody(uploadFields(client.sign, picture), picture);
    QByteArray manyParts;
    // 30 extra text parts, placed ahead of the upload's own parts.
    for (int i = 0; i < 30; ++i)
        manyParts += textPart("extra" + QByteArray::number(i), "1");
    struct Case
    {
        const char *name;
        QByteArray body;
        QList<QByteArray> headers;
        int status;
        const char *code;
        const char *desc;
    };
    // Compressed bodies get 415; too many parts, or a text part one byte over 1 MB ((1 << 20) + 1
    // = 1048577 bytes), get 413.
    const Case cases[] = {
        {"compressed", body, {"Content-Encoding: gzip"}, 415, "9001", "请求格式错误"},
        {"more than 32 parts", manyParts + body, {}, 413, "9006", "表单项过多"},
        {"text over 1 MB", textPart("note", QByteArray((1 << 20) + 1, 'a')) + body, {}, 413, "9006", "请求内容过大"},
    };
    for (const auto &c : cases) {
        // Content-Type comes first, then the case's own headers.
        const QByteArray reply = RawHttp::exchange(
            server->port(),
            RawHttp::request("POST", uploadPath, c.body, QList<QByteArray>{"Content-Type: " + uploadType} + c.headers));
        EXPECT_EQ(RawHttp::status(reply), c.status) << c.name;
        const QJsonObject answer = RawHttp::json(reply);
        EXPECT_EQ(code(answer), c.code) << c.name;
        EXPECT_EQ(answer["desc"].toString(), QString::fromUtf8(c.desc)) << c.name;
    }
    // None of the three refused requests stored the picture.
    EXPECT_EQ(server->get("/pictures/" + md5Of(picture) + ".jpg").status, 404);
}

// Starts its own server on a fresh data directory, apart from ServerSuite's shared one.
TEST(DevServerStart, UploadFilesLeftByACrashAreRemoved)
{
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("pictures"));
    // One name matching the temporary-upload pattern, and one shaped like a stored picture: 32
    // characters plus .jpg.
    const QString leftover = data.path() + "/pictures/.upload-Ab12Cd";
    const QString picture = data.path() + "/pictures/" + QString(32, QLatin1Char('a')) + ".jpg";
    for (const QString &path : {leftover, picture}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    // Starting the server on this directory must remove the leftover and keep the picture.
    DevServerProcess server(data.path());
    ASSERT_TRUE(server.isRunning());
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_TRUE(QFile::exists(picture));
}
