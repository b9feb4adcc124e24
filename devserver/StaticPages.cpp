/*
 * Answers the server's fixed page paths with content built in memory. Three HTML pages come from
 * constant text, and there is a download page plus a PNG QR code pointing to it. For
 * /resource/activity/<id>.htm or .png, find serves a page or a generated banner from the
 * activities table. Exact paths are matched first, the activity prefix is handed to activity, and
 * anything else gives nullopt.
 */
#include "StaticPages.h"

#include "Numbers.h"
#include "PngWriter.h"
#include "QrImage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::string html(const std::string &title, const std::string &body)
{
    // title goes into both the <title> element and the heading as given, and body is inserted
    // unchanged.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>"
           + title + "</title></head>\n<body><h2>" + title + "</h2>\n" + body + "\n</body></html>\n";
}

const char *agreement = R"(<p>欢迎使用员工用车。使用本应用即表示您同意以下条款：</p>
<ol><li>本应用仅供公司在职员工使用，帐号不得转借他人。</li>
<li>拼车与叫车信息仅用于公司内部出行安排，请如实填写出发地、目的地和出发时间。</li>
<li>请遵守乘车秩序，按时到达上车点；无故爽约将影响您的信用分。</li>
<li>工资单内容属个人隐私，请妥善保管您的二级密码。</li></ol>)";

const char *faq =
    R"(<dl><dt>如何发起拼车？</dt><dd>在“拼车”页面点击发起拼车，选择起点、终点、出发时间和空位数即可。</dd>
<dt>如何叫车？</dt><dd>在“叫车”页面选择起点和终点，确认订单后等待司机接单。</dd>
<dt>忘记密码怎么办？</dt><dd>在登录页点击“忘记密码”，通过短信验证码重置密码。</dd>
<dt>如何查看工资？</dt><dd>在个人中心进入“我的工资”，首次查看需要短信验证获取二级密码。</dd></dl>)";

const char *versions = R"(<ul><li>1.0.5：新增工资查询与消息中心，优化拼车列表。</li>
<li>1.0.4：新增预约用车与司机选择。</li>
<li>1.0.3：新增拼车功能。</li></ul>)";

std::string banner(const std::string &colour, std::int64_t id)
{
    const int width = 640;
    const int height = 300;
    // colour must begin with six hexadecimal digits for red, green and blue. Fewer digits, or
    // non-hex ones, make substr or stoi throw.
    const auto channel = [&](size_t i) { return double(std::stoi(colour.substr(i, 2), nullptr, 16)); };
    const double r = channel(0), g = channel(2), b = channel(4);
    // A few soft light discs whose places follow the activity, over a colour that darkens to
    // the right, and a dark foot so that banners one under another stay apart.
    struct Disc
    {
        double x, y, radius;
    };
    // The offsets are the id taken modulo fixed spans, so each id gets a stable layout. For id 1
    // the centres are (177, 113), (481, 163) and (329, 57).
    const Disc discs[] = {{double(80 + (id * 97) % 200), double(60 + (id * 53) % 120), 110.0},
                          {double(420 + (id * 61) % 150), double(200 - (id * 37) % 100), 80.0},
                          {double(300 + (id * 29) % 80), double(40 + (id * 17) % 60), 45.0}};
    const int foot = height - 8;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Shade runs from 1.0 at the left edge down to about 0.75 at x = 639.
            double shade = 1.0 - 0.25 * x / width;
            double light = 0.0;
            for (const Disc &d : discs) {
                const double dx = x - d.x, dy = y - d.y;
                // Each disc covering a pixel adds 0.18 of white, up to 0.54 where all three
                // overlap.
                if (dx * dx + dy * dy < d.radius * d.radius)
                    light += 0.18;
            }
            if (y >= foot)
                shade *= 0.6;
            const auto mix = [&](double c) {
                // Blends the shaded channel toward 255 by light. A channel of 232 at x = 0,
                // outside every disc and above the foot, stays 232.
                return std::uint8_t(std::min(255.0, c * shade * (1 - light) + 255 * light));
            };
            pixels.push_back(mix(r));
            pixels.push_back(mix(g));
            pixels.push_back(mix(b));
        }
    }
    return PngWriter::encode(width, height, 3, pixels);
}

} // namespace

StaticPages::StaticPages(Database &db) : m_db(db) {}

std::optional<StaticPages::Page> StaticPages::find(const std::string &path, const std::string &origin) const
{
    const std::string htmlType = "text/html; charset=utf-8";
    if (path == "/resource/QUNDE.htm")
        return Page{htmlType, html("用户协议", agreement)};
    if (path == "/resource/FAQ_STAFF.htm")
        return Page{htmlType, html("常见问题", faq)};
    if (path == "/zep/zepVer/list/staff")
        return Page{htmlType, html("版本列表", versions)};
    if (path == "/resource/app/download.htm")
        return Page{htmlType, html("下载员工用车", std::string("<p>请使用公司内部应用商店安装最新版本 ")
                                                       + DEVSERVER_NEWEST_VERSION + "。</p>")};
    if (path == "/resource/app/downStaff.png")
        return Page{"image/png", QrImage::png(origin + "/resource/app/download.htm")};
    const std::string prefix = "/resource/activity/";
    if (path.rfind(prefix, 0) == 0)
        return activity(path.substr(prefix.size()));
    return std::nullopt;
}

std::optional<StaticPages::Page> StaticPages::activity(const std::string &name) const
{
    const size_t dot = name.find('.');
    // For "12.png", dot is 2, the id parses from "12", and the extension is ".png".
    const auto id = Numbers::parse(name.substr(0, dot));
    // A name without a dot, or whose part before the dot is not a number, finds nothing.
    if (!id || dot == std::string::npos)
        return std::nullopt;
    auto st = m_db.prepare("SELECT title, content, colour FROM activities WHERE activity_id = ?", {*id});
    if (!st.step())
        return std::nullopt;
    const std::string ext = name.substr(dot);
    // Only an exact .htm or .png extension is served, so "12.htm.x" finds nothing.
    if (ext == ".htm")
        return Page{"text/html; charset=utf-8", html(st.text(0), "<p>" + st.text(1) + "</p>")};
    if (ext == ".png")
        return Page{"image/png", banner(st.text(2), *id)};
    return std::nullopt;
}
