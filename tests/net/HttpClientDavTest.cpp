#include "platform/net/HttpClient.h"
#include "support/CalendarServer.h"
#ifndef _WIN32
#include "net/FakeServer.h"

#include <cstdlib>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tilava {
namespace {

// A calendar of this run's own, so that no other test sees its events.
std::string UniqueCalendarName() {
    std::random_device random;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return "wire-" + std::to_string(now) + "-" + std::to_string(random());
}

// A yearly birthday as the export writes it, with a letter outside ASCII in its summary.
const std::string kEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//ZELM//Tilava//SK\r\n"
                           "BEGIN:VEVENT\r\nUID:0123456789abcdef@tilava\r\n"
                           "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:19800315\r\n"
                           "DTEND;VALUE=DATE:19800316\r\nRRULE:FREQ=YEARLY\r\n"
                           "SUMMARY:Ľubomír – narodeniny\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

struct Step {
    const char* what;
    std::string method;
    std::string item; // below the calendar; empty for the calendar itself
    std::vector<HttpHeader> headers;
    std::string body;
    int status;
    std::string answerHolds; // a part of the answer's body; empty when anything goes
};

TEST(HttpClientDav, TalksToACalendarServer) {
    const std::optional<std::string> server = test::CalendarServerUrl();
    if (!server)
        GTEST_SKIP() << "runs under the CTest fixture calendar_server";
    const std::string calendar =
        *server + "/" + test::kCalendarUser + "/" + UniqueCalendarName() + "/";
    const std::vector<Step> steps = {
        {"a new calendar",
         "MKCALENDAR",
         "",
         {{"Content-Type", "application/xml; charset=utf-8"}},
         "<C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:set>"
         "<D:prop><D:displayname>Tilava</D:displayname></D:prop></D:set></C:mkcalendar>",
         201,
         ""},
        {"an event that is new",
         "PUT",
         "0123456789abcdef.ics",
         {{"If-None-Match", "*"}, {"Content-Type", "text/calendar; charset=utf-8"}},
         kEvent,
         201,
         ""},
        {"the same event again, where the server has it already",
         "PUT",
         "0123456789abcdef.ics",
         {{"If-None-Match", "*"}, {"Content-Type", "text/calendar; charset=utf-8"}},
         kEvent,
         412,
         ""},
        {"the event back", "GET", "0123456789abcdef.ics", {}, "", 200, "Ľubomír – narodeniny"},
        {"a delete on a stale tag",
         "DELETE",
         "0123456789abcdef.ics",
         {{"If-Match", "\"stale\""}},
         "",
         412,
         ""},
        {"the calendar's properties",
         "PROPFIND",
         "",
         {{"Depth", "0"}, {"Content-Type", "application/xml; charset=utf-8"}},
         "<D:propfind xmlns:D=\"DAV:\"><D:prop><D:sync-token/></D:prop></D:propfind>",
         207,
         "sync-token"},
        {"the listing of changes",
         "REPORT",
         "",
         {{"Depth", "1"}, {"Content-Type", "application/xml; charset=utf-8"}},
         "<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token/><D:sync-level>1</D:sync-level>"
         "<D:prop><D:getetag/></D:prop></D:sync-collection>",
         207,
         "0123456789abcdef.ics"},
    };
    const auto client = CreateHttpClient(test::kCalendarUser, test::kCalendarPassword);
    std::string storedTag;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const HttpResponse answer =
            client->Send({step.method, calendar + step.item, step.headers, step.body});
        EXPECT_EQ(answer.status, step.status) << answer.body;
        EXPECT_NE(answer.body.find(step.answerHolds), std::string::npos) << answer.body;
        if (step.method == "PUT" && answer.status == 201) {
            storedTag = answer.etag;
            EXPECT_TRUE(storedTag.starts_with('"') && storedTag.size() > 2) << storedTag;
        }
        if (step.method == "GET") {
            EXPECT_EQ(answer.etag, storedTag);
        }
    }

    // A redirect is an answer too: the server's start page leads elsewhere, and is not followed.
    EXPECT_EQ(client->Send({"GET", *server + "/", {}, ""}).status, 302);

    // A wrong password is an answer of the server, not a failure to reach it.
    const auto stranger = CreateHttpClient(test::kCalendarUser, "wrong");
    EXPECT_EQ(stranger->Send({"GET", calendar + "0123456789abcdef.ics", {}, ""}).status, 401);
}

struct Failure {
    const char* what;
    std::string url;
    std::size_t largestBody;
    HttpError::Kind kind;
    std::string messageHolds;
};

TEST(HttpClientDav, SaysWhyNoAnswerCame) {
    const std::optional<std::string> server = test::CalendarServerUrl();
    if (!server)
        GTEST_SKIP() << "runs under the CTest fixture calendar_server";
    const std::string serverPort = server->substr(server->find("//") + 2);
    using Kind = HttpError::Kind;
    const std::vector<Failure> failures = {
        {"a port where nothing listens", "http://127.0.0.1:1/", 1000, Kind::NoConnection,
         "Server 127.0.0.1:1 neodpovedá: spojenie odmietnuté"},
        {"plain http to this computer by its name", "http://localhost:1/", 1000, Kind::NoConnection,
         "Server localhost:1 neodpovedá"},
        {"plain http to this computer over IPv6", "http://[::1]:1/", 1000, Kind::NoConnection,
         "Server [::1]:1 neodpovedá"},
        {"a port beyond the last", "https://calendar.invalid:65536/", 1000, Kind::BadAddress,
         "neplatné číslo portu"},
        {"plain http to another computer", "http://example.org/calendar/", 1000, Kind::BadAddress,
         "http://example.org:80 nie je šifrovaná"},
        {"a name that does not exist", "https://calendar.invalid/", 1000, Kind::NoConnection,
         "Server calendar.invalid:443 neodpovedá"},
        {"another scheme", "ftp://127.0.0.1/", 1000, Kind::BadAddress, "https://"},
        {"a user and password in the address", "https://alice:secret1@calendar.invalid/", 1000,
         Kind::BadAddress, "meno ani heslo"},
        {"an answer longer than the limit", *server + "/" + test::kCalendarUser + "/", 100,
         Kind::TooLarge, "Odpoveď servera " + serverPort + " sa neprečítala: je dlhšia ako 100"},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        HttpLimits limits;
        limits.largestBody = failure.largestBody;
        const auto client = CreateHttpClient(test::kCalendarUser, test::kCalendarPassword, limits);
        try {
            const HttpResponse answer =
                client->Send({"PROPFIND", failure.url, {{"Depth", "1"}}, ""});
            ADD_FAILURE() << "answered " << answer.status;
        } catch (const HttpError& e) {
            const std::string message = e.what();
            EXPECT_EQ(e.kind, failure.kind) << message;
            EXPECT_NE(message.find(failure.messageHolds), std::string::npos) << message;
            EXPECT_EQ(message.find(test::kCalendarPassword), std::string::npos) << message;
        }
    }
    // A tag the server sent back cannot smuggle another header into a request.
    const auto client = CreateHttpClient(test::kCalendarUser, test::kCalendarPassword);
    EXPECT_THROW(
        client->Send({"DELETE", *server + "/alice/a.ics", {{"If-Match", "\"a\"\r\nX: y"}}, ""}),
        std::invalid_argument);
}

#ifndef _WIN32
// A proxy from the environment never gets a request to this computer: with plain http:// it
// would read the password. A request elsewhere still goes to it (the proxy is really used).
TEST(HttpClientDav, NeverSendsThisComputersRequestsToAProxy) {
    const std::optional<std::string> server = test::CalendarServerUrl();
    if (!server)
        GTEST_SKIP() << "runs under the CTest fixture calendar_server";
    const std::string port = server->substr(server->rfind(':'));
    const test::FakeServer proxy(test::FakeServer::Behaviour::Shut);
    const char* variables[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                               "HTTPS_PROXY", "all_proxy",  "ALL_PROXY"};
    for (const char* variable : variables)
        setenv(variable, proxy.Url().c_str(), 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    const auto client = CreateHttpClient(test::kCalendarUser, test::kCalendarPassword);
    for (const std::string& url : {*server, "http://localhost" + port}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(client->Send({"PROPFIND", url + "/alice/", {{"Depth", "0"}}, ""}).status, 207);
    }
    EXPECT_EQ(proxy.Connections(), 0);
    EXPECT_THROW(client->Send({"GET", "https://calendar.example.org/", {}, ""}), HttpError);
    EXPECT_EQ(proxy.Connections(), 1);
    for (const char* variable : variables)
        unsetenv(variable);
}
#endif

} // namespace
} // namespace tilava
