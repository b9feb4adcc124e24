#include "BodyReader.h"

httplib::Server::HandlerWithContentReader BodyReader::wrap(httplib::Server::Handler handler)
{
    return [handler](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
        httplib::Request withBody = req;
        withBody.body.clear();
        bool tooLarge = false;
        reader([&](const char *data, size_t length) {
            if (withBody.body.size() + length > maxBody) {
                tooLarge = true;
                return false;
            }
            withBody.body.append(data, length);
            return true;
        });
        if (tooLarge) {
            res.status = 413;
            res.set_content(R"({"error":"body too large"})", "application/json");
            return;
        }
        handler(withBody, res);
    };
}
