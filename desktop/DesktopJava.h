#pragma once

#include <memory>
#include <string>

#include "engine/platform/JavaBridge.h"

/// Answers in place of the app's Java side for as long as it lives. A desktop has none of the phone's services, and it
/// never pretends otherwise: it is offline, logged out and without ads or offers, whatever is asked for fails at once,
/// and a button that needs one of those services gets a notice that says so. Only a tool that drives the game gives it
/// an offer to make.
class DesktopJava : public engine::JavaBridge {
public:
    /// The pictures of an offer, as the bytes of their files.
    struct OfferPictures {
        std::string full;
        std::string button;
    };
    DesktopJava() : m_previous(engine::setJavaBridge(this)) {}
    DesktopJava(const DesktopJava&) = delete;
    DesktopJava& operator=(const DesktopJava&) = delete;
    ~DesktopJava() override { engine::setJavaBridge(m_previous); }

    engine::JavaAnswer callStatic(const engine::JavaMethod& method, const engine::JavaArguments& arguments) override;

    /// From now on there is an offer for every unit, with these pictures, each under a key of its own.
    void SetOffer(OfferPictures pictures);

private:
    engine::JavaAnswer AnswerForOffer(const engine::JavaMethod& method) const;

    engine::JavaBridge* m_previous;
    /// The offer as the Java side's record of it; null until one is given.
    std::shared_ptr<const engine::JavaObject> m_offer;
    int m_offersGiven = 0;
};
