#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Values.h"
#include "engine/platform/HttpClient.h"
#include "services/ReplyCache.h"

/// One HTTP request and the callback for its reply, with a process-wide cache of replies by URL. The callback runs
/// exactly once: later, or before the sending call returns when the reply is cached or the URL is empty.
class RequestWrapper : public engine::Object {
public:
    /// `error` is set when the request failed or its status refused it, or a reply of text has the word "error"
    /// anywhere in it.
    using ReplyCallback = std::function<void(const std::string& reply, bool error)>;
    /// `error` is set when the reply is no JSON object, and so null, or has a member "error".
    using DictionaryCallback = std::function<void(engine::Dictionary* reply, bool error)>;

    /// `deflate` declares a body that the caller has compressed. A longer reply than `mostBytes` fails as a lost one
    /// does, after `onTooLong`, if any, which tells it apart: the same request would fail so again. A request that
    /// carries an access token is never sent on to another host, scheme or port.
    static void sendRequest(const std::string& url, const ReplyCallback& callback, bool useCache = false,
                            engine::HttpMethod type = engine::HttpMethod::Get, const std::string& body = {},
                            bool deflate = false, std::size_t mostBytes = engine::HttpRequest::kMostReplyBytes,
                            const std::function<void()>& onTooLong = {});
    /// The same for a file, such as a picture, whose bytes may hold any words: its `error` comes from its request
    /// and its status alone, and whoever reads the file judges the rest.
    static void sendRequestForFile(const std::string& url, const ReplyCallback& callback, std::size_t mostBytes,
                                   const std::function<void()>& onTooLong);
    static void sendRequestHandleJson(const std::string& url, const DictionaryCallback& callback, bool useCache = false,
                                      engine::HttpMethod type = engine::HttpMethod::Get, const std::string& body = {},
                                      bool deflate = false);

    static RequestWrapper* create() { return engine::makeAutoreleased<RequestWrapper>(); }

    void setUrl(std::string url) { m_oRequest.url = std::move(url); }
    void setRequestType(engine::HttpMethod type) { m_oRequest.method = type; }
    void setRequestData(std::string body) { m_oRequest.body = std::move(body); }
    engine::HttpRequest& GetRequest() { return m_oRequest; }
    void SetCallback(ReplyCallback callback) { m_fnCallback = std::move(callback); }
    bool GetCached() const { return m_bCached; }
    void SetCached(bool useCache) { m_bCached = useCache; }

    void send();

    /// Replies by URL, for the requests that ask for them.
    static inline ReplyCache cached;

private:
    /// What a reply holds: text, in which a server names its error, or a file's bytes.
    enum class ReplyKind { Text, File };

    static void Send(const std::string& url, const ReplyCallback& callback, bool useCache, engine::HttpMethod type,
                     const std::string& body, bool deflate, std::size_t mostBytes,
                     const std::function<void()>& onTooLong, ReplyKind kind);
    void onHttpRequestCompleted(const engine::HttpResponse& response);
    void onCompleteRequest(const std::string& reply, bool wasRefused);
    void Fail(const std::string& reason);
    bool CarriesAccessToken() const;
    std::string ForTheLog(std::string_view text) const;

    ReplyCallback m_fnCallback;
    std::function<void()> m_fnTooLong;
    bool m_bCached = false;
    ReplyKind m_eReplyKind = ReplyKind::Text;
    engine::HttpRequest m_oRequest;
    /// The token that the request carries, kept out of the log while it is in flight.
    std::shared_ptr<const engine::LogSecretsInUse> m_sentToken;
};
