// Network, sign-in, account and configuration operations.

#include "simsdk.h"
#include "simnetprobe.h"
#include "simsocksprobe.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <thread>

namespace {
// The simulation has no real network interface to report, so every onNetworkStateChanged call
// here, up or down, carries this loopback address.
constexpr const char *kLocalIp = "127.0.0.1";
constexpr const char *kWrongAccountText = "用户名或密码不正确";
// Kept as text because the statusCode fields it fills are text. The domain lookup converts
// kNotFound with std::to_string for the same reason, so a client compares "10200" with "404".
constexpr const char *kStatusOk = "10200";
// Put into a result's code when an operation needs m_session and nobody is signed in. The
// operation still sends its result callback, so a waiting client gets an answer.
constexpr int kNotSignedIn = 401;
constexpr int kNotFound = 404;
// A registration code asked for a number that has an account already.
constexpr int kNumberRegistered = 2032;
// A code sign-in of a number without an account (the client offers registration).
constexpr int kNoSuchAccount = 2004;
// The service demands the second factor of a two-step account.
constexpr int kTwoStepRequired = 2043;
// Code requests for an account the service does not know, by phone number or e-mail address.
constexpr int kPhoneNotRegistered = 2036;
constexpr int kEmailUnknown = 600003;
// A recovery code that is not the account's.
constexpr int kWrongCode = 2034;
// Only signIn uses this, to tell a plausible code for an unregistered number from a plain mistake:
// "123456" can lead to registration, "12345" cannot.
constexpr size_t kNewNumberCodeLength = 6;

bool isEmailAddress(const std::string &account)
{
    // A bare '@' is enough to pick between the e-mail and the phone error code. This is no syntax
    // check, so "@" alone counts as an address.
    return account.find('@') != std::string::npos;
}

bool isAllDigits(const std::string &text)
{
    // The empty test is needed because std::all_of is true for an empty range. Comparing with '0'
    // and '9' keeps the result independent of the locale and well defined for negative char
    // values, which std::isdigit does not accept.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// The callType given to calls made in this session. Calls seeded by the scenario bring their own
// callType instead.
constexpr int32_t kOutgoingCall = 0;
} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// Sign-in

KyAccountInfo SimSdk::accountInfo(const SimAccount &a) const
{
    // Builds the client's view of an account from the account alone, without touching the session,
    // so completeSignIn can use one result for both the sign-in callback and the full user info.
    KyAccountInfo info;
    const std::string id = std::to_string(a.userId);
    // An account without a call address gets one derived from its id: userId 42 becomes "42@SOFT".
    // The security key below is derived likewise, as "sim-security-42", so both stay the same from
    // one sign-in to the next.
    info.callUri = a.callUri.empty() ? id + "@SOFT" : a.callUri;
    info.displayName = a.displayName;
    info.profilePicture = a.avatar;
    info.userId = a.userId;
    info.text40 = a.email;
    info.text48 = a.phone;
    info.securityKey = "sim-security-" + id;
    info.mustChangePassword = a.mustChangePassword;
    info.strongPassword = a.strongPassword;
    info.enterpriseId = a.enterpriseId;
    info.flag68 = a.manager;
    info.addressBookScope = a.addressBookScope;
    return info;
}

std::optional<SimAccount> SimSdk::resolveAccount(const SimScenario &scenario, const SignInRequest &r)
{
    // Each kind of credential reads only some of the request's fields. The account is returned by
    // value, so the caller may change its copy without altering the scenario, and an empty
    // optional means that nothing matched.
    switch (r.kind) {
    case Credential::Password:
        if (const SimAccount *a = scenario.findAccount(r.account)) {
            if (a->password == r.secret)
                return *a;
        }
        return std::nullopt;
    case Credential::VerifyCode:
        if (const SimAccount *a = scenario.findAccount(r.account)) {
            // An account without a verification code must not be opened by an empty one. Without
            // the first test, two empty strings would compare equal. The token and SSO code cases
            // guard themselves the same way.
            if (!a->verifyCode.empty() && a->verifyCode == r.secret)
                return *a;
        }
        return std::nullopt;
    case Credential::Token:
        // A token names no account, so all accounts are searched by the token itself and the first
        // match wins. If two accounts share a token, the earlier one in the scenario signs in.
        for (const SimAccount &a : scenario.accounts) {
            if (!a.token.empty() && a.token == r.secret)
                return a;
        }
        return std::nullopt;
    case Credential::Guest: {
        // A guest is made up on the spot and matches nothing in the scenario. It is not stored
        // there either, so a second guest sign-in with the same display name gets a new id.
        SimAccount guest;
        // Guests and newly registered accounts draw from this one counter, so their ids never
        // collide with each other. With the counter at 900, a guest becomes "guest-900" and a
        // registration after it gets 901.
        guest.userId = m_nextGuestId++;
        guest.account = "guest-" + std::to_string(guest.userId);
        guest.displayName = r.displayName;
        return guest;
    }
    case Credential::FirstAccount:
        // front() on an empty list is undefined, so a scenario without accounts yields no match,
        // and signIn then reports a wrong account or password.
        if (!scenario.accounts.empty())
            return scenario.accounts.front();
        return std::nullopt;
    case Credential::SsoCode:
        for (const SimAccount &a : scenario.accounts) {
            if (!a.ssoCode.empty() && a.ssoCode == r.secret)
                return a;
        }
        return std::nullopt;
    case Credential::NewAccount: {
        // This case always yields an account, which newUserRegistration relies on when it uses the
        // result without testing it. The phone number doubles as the account name, and the caller
        // fills in the password, code and e-mail and stores the account.
        SimAccount created;
        created.userId = m_nextGuestId++;
        created.account = r.account;
        created.phone = r.account;
        created.displayName = r.displayName;
        return created;
    }
    }
    // Reached only if kind holds a value outside the cases above, since each of them returns. It
    // counts as no match.
    return std::nullopt;
}

void SimSdk::failSignIn(IPyxaSDKCallbacks &cb, int code, const std::string &reason, const std::string &loginType)
{
    // Apart from the two fields set here the account info stays at its defaults, so a failed
    // attempt reveals no account data. The message is not always prose: for a two-step account
    // signIn passes a small JSON object through it.
    KyAccountInfo info;
    info.message = reason;
    info.loginType = loginType;
    // The callback wants a KyError, while the codes passed in are plain integers from the scenario
    // or from constants such as kNoSuchAccount, hence the cast.
    cb.onLoginStateChanged(KyLoginState_SIGNED_OUT, static_cast<KyError>(code), info);
}

bool SimSdk::postAfterSignIn(int64_t afterMs, SimService::Job job)
{
    // Delays count from the moment of signing in, not from the time of this call, and a negative
    // delay counts as zero. With the sign-in at 5000 ms, a delay of 2000 is posted for 7000 and a
    // delay of -1 for 5000. completeSignIn must therefore have set m_signedInAtMs first.
    return m_service.postAt(m_signedInAtMs + (afterMs > 0 ? afterMs : 0), std::move(job));
}

void SimSdk::completeSignIn(IPyxaSDKCallbacks &cb, const SimScenario &scenario, const SimAccount &account)
{
    // The session holds its own copy of the account. Later profile and room changes go to this
    // copy, while password changes go to the scenario, so the two can differ until the next
    // sign-in.
    m_session = account;
    // Each sign-in and each logout raises the generation, and delayed jobs remember the value they
    // were made under. A job from generation 1 stays silent after a logout (2) and a new sign-in
    // (3), even though m_session is set again by then.
    const uint64_t session = ++m_sessionGeneration;
    // Taken before anything is scheduled, because postAfterSignIn measures its delays from this
    // time.
    m_signedInAtMs = m_clock.nowMs();
    const KyAccountInfo info = accountInfo(account);
    // The state change goes out first, so a client already knows it is signed in when the gateway,
    // network and configuration callbacks below reach it. Keep m_session set before this line, as
    // the client may react to the callback at once.
    cb.onLoginStateChanged(KyLoginState_SIGNED_IN, KyError_NONE, info);

    KyApiGatewayInfo gateway;
    gateway.accessToken = "sim-access-" + std::to_string(account.userId);
    gateway.signSecret = "sim-sign-secret";
    cb.onApiGatewayInfoChanged(gateway);
    cb.onNetworkStateChanged(true, kLocalIp);
    cb.onServerConfigChanged(serverConfig(scenario));

    cb.onDeviceConfigResult(deviceConfigAnswer(scenario));
    cb.onGetUserFullInfo(info, 0);

    KyEnterpriseInfoResult enterprise;
    enterprise.enterpriseName = account.enterpriseName;
    cb.onGetEnterpriseInfoResult(enterprise);
    reportFaceAuthorisation(cb, scenario, account);
    reportVirtualBackgroundRight(cb, scenario);
    // The schedulers get the new generation so that their delayed work can be tied to this
    // session, in the way the network loss below is.
    scheduleInvitations(scenario, session);
    scheduleScheduleEvents(scenario, session);

    scheduleSessionEvents(scenario, account, session);

    // A scripted network loss some time after signing in, and its end; dropped when the session ended meanwhile.
    auto loss = scenario.errors.find("network");
    // A negative afterMs means that no loss is scripted. Zero is a valid delay and cuts the
    // network as soon as the posted job runs.
    if (loss != scenario.errors.end() && loss->second.afterMs >= 0) {
        postAfterSignIn(loss->second.afterMs, [this, session] {
            // The callbacks are fetched again when the job runs rather than captured from this
            // call, because the client may have replaced or removed them by then. A null result
            // means there is nobody to tell.
            IPyxaSDKCallbacks *later = callbacks();
            if (later && m_session && session == m_sessionGeneration)
                later->onNetworkStateChanged(false, kLocalIp);
        });
        // The restore delay counts from the loss, not from the sign-in: with afterMs 3000 and
        // restoreAfterMs 2000 the network goes down 3 seconds after signing in and returns at 5. A
        // negative value leaves it down.
        if (loss->second.restoreAfterMs >= 0) {
            postAfterSignIn(loss->second.afterMs + loss->second.restoreAfterMs, [this, session] {
                IPyxaSDKCallbacks *later = callbacks();
                if (later && m_session && session == m_sessionGeneration)
                    later->onNetworkStateChanged(true, kLocalIp);
            });
        }
    }
}

void SimSdk::signIn(const char *operation, SignInRequest request)
{
    // The job outlives this call, so the operation name is copied into a string and the request is
    // captured by value. The name is also the key under which a scripted result is looked up.
    const std::string name(operation);
    // Shared path of the sign-in methods. The order of the checks decides which error wins: a
    // scripted error first, then an unknown credential, then the account's own login error, and
    // last the second factor. Only a request that passes them all reaches completeSignIn, and
    // every earlier exit sends exactly one signed-out state after the signing-in one.
    answer(operation, [this, name, request](IPyxaSDKCallbacks &cb) {
        cb.onLoginStateChanged(KyLoginState_SIGNING_IN, KyError_NONE, KyAccountInfo());
        const std::string loginType = request.kind == Credential::SsoCode ? "sso" : std::string();
        const std::optional<SimError> scripted = scriptedResult(name);
        // A scripted result with code 0 does not force a success. It falls through to the normal
        // checks, so a wrong password still fails.
        if (scripted && scripted->code != 0) {
            failSignIn(cb, scripted->code, scripted->reason, loginType);
            return;
        }
        // A copy is taken so that the account lookup, the registration check and completeSignIn
        // all see the same data, even if the scenario changes while the job runs.
        const SimScenario current = scenario();
        const std::optional<SimAccount> account = resolveAccount(current, request);
        if (!account) {
            // Six digits for a number the service does not know: the number may register.
            if (request.kind == Credential::VerifyCode && !current.findAccount(request.account) &&
                request.secret.size() == kNewNumberCodeLength && isAllDigits(request.secret)) {
                // An unknown number with "123456" ends here with 2004, so the client can offer
                // registration. The same number with "12345" or "12a456", or a known number with a
                // wrong code, gets the wrong-account error below.
                failSignIn(cb, kNoSuchAccount, "", loginType);
                return;
            }
            failSignIn(cb, KyError_WRONG_ACCOUNT_OR_PASSWORD, kWrongAccountText, loginType);
            return;
        }
        // Tested only once the credential has matched, so an account's special state (an expired
        // password, say) shows only to someone who gave the right credential. Changing or
        // recovering the password resets this error.
        if (account->loginError != 0) {
            failSignIn(cb, account->loginError, account->loginErrorReason, loginType);
            return;
        }
        // The second factor comes last because passSecondFactor remembers the attempt. Calling it
        // for an attempt that another check refuses would let a failed sign-in count as the first
        // factor.
        if (account->twoStep && !passSecondFactor(*account, request.kind)) {
            // The client learns from the message where to send the second code: for the phone
            // number 555 it reads {"account":"555"}.
            const QJsonObject which{{QStringLiteral("account"), QString::fromStdString(account->phone)}};
            failSignIn(cb, kTwoStepRequired, QJsonDocument(which).toJson(QJsonDocument::Compact).toStdString(),
                       loginType);
            return;
        }
        completeSignIn(cb, current, *account);
    });
}

bool SimSdk::passSecondFactor(const SimAccount &account, Credential factor)
{
    // Only a password and a verification code count as factors. Token, SSO and the other kinds
    // pass straight away and leave a pending first factor as it was.
    if (factor != Credential::Password && factor != Credential::VerifyCode)
        return true;
    // The two attempts must be for the same account and of different kinds, in either order. A
    // password followed by a code passes, while the same password twice does not. The comparison
    // uses the resolved account's own name, not the text typed, so the two attempts may name the
    // account differently.
    if (m_twoStepPending && m_twoStepPending->account == account.account && m_twoStepPending->firstFactor != factor) {
        m_twoStepPending.reset();
        return true;
    }
    // One first factor is remembered at a time. A repeat of the same factor or an attempt for
    // another account replaces it, and the caller then answers with kTwoStepRequired. A logout
    // clears it too.
    m_twoStepPending = TwoStepPending{account.account, factor};
    return false;
}

namespace {
std::string str(const char *text)
{
    // Building a std::string from a null pointer is undefined, so null becomes empty text. The
    // copy also lets queued jobs use the value after the caller's buffer is gone.
    return text ? std::string(text) : std::string();
}
} // namespace

void SimSdk::loginKyAccount(const char *account, const char *credential, const char *text3, const char *text4)
{
    record("loginKyAccount",
           {arg("account", account), arg("credential", credential), arg("text3", text3), arg("text4", text4)});
    // text3 and text4 are recorded but play no part in the sign-in; account and credential are
    // checked as an ordinary password pair.
    signIn("loginKyAccount", {Credential::Password, str(account), str(credential), {}});
}

void SimSdk::loginExtToken(const char *token)
{
    record("loginExtToken", {arg("token", token)});
    signIn("loginExtToken", {Credential::Token, {}, str(token), {}});
}

void SimSdk::loginExtToken(const char *token, const char *text2)
{
    record("loginExtToken", {arg("token", token), arg("text2", text2)});
    // The second text only reaches the record. Both overloads share one operation name, so a
    // scripted result for "loginExtToken" applies to either.
    signIn("loginExtToken", {Credential::Token, {}, str(token), {}});
}

void SimSdk::loginExtUserId(const char *extUserId, const char *text2, const char *text3, const char *text4)
{
    record("loginExtUserId",
           {arg("extUserId", extUserId), arg("text2", text2), arg("text3", text3), arg("text4", text4)});
    // The external id is not looked up: whatever it is, the scenario's first account signs in. To
    // test another account through this method, place it first in the scenario.
    signIn("loginExtUserId", {Credential::FirstAccount, {}, {}, {}});
}

void SimSdk::login(const char *account, const char *password, const char *strongPassword)
{
    record("login", {arg("account", account), arg("password", password), arg("strongPassword", strongPassword)});
    // The strong password is recorded only. The sign-in compares the plain password argument with
    // the account's password.
    signIn("login", {Credential::Password, str(account), str(password), {}});
}

void SimSdk::loginVantorByVerifyCode(const char *account, const char *code, const char *text, bool flag)
{
    record("loginVantorByVerifyCode",
           {arg("account", account), arg("code", code), arg("text", text), arg("flag", flag)});
    signIn("loginVantorByVerifyCode", {Credential::VerifyCode, str(account), str(code), {}});
}

void SimSdk::loginWithExtId(const char *externalId, const char *externalUserId, const char *displayName, bool flag)
{
    record("loginWithExtId", {arg("externalId", externalId), arg("externalUserId", externalUserId),
                              arg("displayName", displayName), arg("flag", flag)});
    // An external user signs in as a guest under the given display name. The two external ids are
    // recorded but not kept with the session.
    signIn("loginWithExtId", {Credential::Guest, {}, {}, str(displayName)});
}

void SimSdk::reserved18()
{
    // The call is recorded and nothing is queued, so the client gets no callback from it.
    record("reserved18");
}

void SimSdk::anomousLogin(const char *displayName, bool onlyCustomized)
{
    record("anomousLogin", {arg("displayName", displayName), arg("onlyCustomized", onlyCustomized)});
    signIn("anomousLogin", {Credential::Guest, {}, {}, str(displayName)});
}

void SimSdk::login(const char *account, const KyTokenLoginParam &param)
{
    record("login", {arg("account", account), arg("param", param)});
    // The token alone selects the account. The account name travels in the request, but the token
    // case of resolveAccount does not read it.
    signIn("login", {Credential::Token, str(account), str(param.loginToken), {}});
}

void SimSdk::oauthCodeLogin(const char *code, const char *text2, const char *text3, const char *text4)
{
    record("oauthCodeLogin", {arg("code", code), arg("text2", text2), arg("text3", text3), arg("text4", text4)});
    // The code is recorded without being compared with anything, and the scenario's first account
    // signs in. Codes that must match an account go through SSOLogin or thirdPartyLogin.
    signIn("oauthCodeLogin", {Credential::FirstAccount, {}, {}, {}});
}

void SimSdk::newUserRegistration(const char *email, const char *phone, const char *displayName, const char *password,
                                 const char *code, const char *strongPassword)
{
    record("newUserRegistration",
           {arg("email", email), arg("phone", phone), arg("displayName", displayName), arg("password", password),
            arg("code", code), arg("strongPassword", strongPassword)});
    // The request is built here, while the caller's pointers are still valid. This method does not
    // go through signIn, because its refusals use another callback and the new account must be
    // stored before the sign-in completes.
    const SignInRequest request{Credential::NewAccount, str(phone), str(code), str(displayName)};
    const std::string chosenPassword = str(password);
    const std::string givenEmail = str(email);
    answer("newUserRegistration", [this, request, chosenPassword, givenEmail](IPyxaSDKCallbacks &cb) {
        // A refused registration is its own answer, not a failed sign-in.
        const std::optional<SimError> scripted = scriptedResult("newUserRegistration");
        // As in signIn, a scripted code of 0 lets the registration go on. Any other code ends it
        // before the signing-in state is sent, so the client's sign-in state does not move.
        if (scripted && scripted->code != 0) {
            KyNewRegisterResult refused;
            refused.code = scripted->code;
            refused.message = scripted->reason;
            cb.onRegisterNewUserError(refused);
            return;
        }
        cb.onLoginStateChanged(KyLoginState_SIGNING_IN, KyError_NONE, KyAccountInfo());
        // The result is used without a test because the NewAccount case of resolveAccount always
        // returns an account.
        std::optional<SimAccount> created = resolveAccount(scenario(), request);
        // The code that proved the number signs the account in again later.
        created->verifyCode = request.secret;
        // The chosen password and address sign the account in as well.
        created->password = chosenPassword;
        created->email = givenEmail;
        SimScenario current;
        {
            // The new account stays known for the session's later sign-ins and code requests.
            std::lock_guard<std::mutex> lock(m_mutex);
            // Appending under the lock and copying in the same block gives completeSignIn a
            // scenario that already holds the new account. The block ends before any callback is
            // sent: a client that answers a callback with updateRestServer, for instance, takes
            // m_mutex again, which would deadlock if it were still held.
            m_scenario.accounts.push_back(*created);
            current = m_scenario;
        }
        completeSignIn(cb, current, *created);
    });
}

void SimSdk::SSOLogin(const char *code, const char *type)
{
    record("SSOLogin", {arg("code", code), arg("type", type)});
    // The code is matched against the accounts' SSO codes and the type is only recorded. Failures
    // of this kind carry the login type "sso", which lets the client tell them from password
    // failures.
    signIn("SSOLogin", {Credential::SsoCode, {}, str(code), {}});
}

void SimSdk::thirdPartyLogin(const char *code, const char *type, const char *personId)
{
    record("thirdPartyLogin", {arg("code", code), arg("type", type), arg("personId", personId)});
    signIn("thirdPartyLogin", {Credential::SsoCode, {}, str(code), {}});
}

void SimSdk::autoLogin(const char *account, const char *password, bool strongPassword)
{
    record("autoLogin", {arg("account", account), arg("password", password), arg("strongPassword", strongPassword)});
    // Automatic sign-in checks the password like a manual one, so it fails once the password has
    // been changed in the scenario and still needs the second factor on a two-step account.
    signIn("autoLogin", {Credential::Password, str(account), str(password), {}});
}

void SimSdk::logout()
{
    record("logout");
    answer("logout", [this](IPyxaSDKCallbacks &cb) {
        // Read before the reset below, as the network callback at the end depends on whether there
        // was a session to lose.
        const bool wasSignedIn = m_session.has_value();
        m_session.reset();
        m_twoStepPending.reset();
        // Makes jobs scheduled for the ended session drop their callbacks, even if someone signs
        // in again before they are due.
        ++m_sessionGeneration;
        // The history lists the calls of the current session, so it must not show up under the
        // next account to sign in.
        m_call.history.clear();
        // Sent even when nobody was signed in, so that each logout gets an answer. Only the
        // network-down callback after it depends on a session having existed.
        cb.onLoginStateChanged(KyLoginState_SIGNED_OUT, KyError_NONE, KyAccountInfo());
        if (wasSignedIn)
            cb.onNetworkStateChanged(false, kLocalIp);
    });
}

void SimSdk::synchronousLoginCacheInfo(const KySynchronousAccountInfo &info)
{
    // The cached sign-in is an opaque credential as a whole.
    record("synchronousLoginCacheInfo", {arg("credentials", info)});
    // The job is empty: this method builds no result and leaves the session and the scenario
    // unchanged.
    answer("synchronousLoginCacheInfo", {});
}

void SimSdk::clearCacheLoginInfo()
{
    record("clearCacheLoginInfo");
    answer("clearCacheLoginInfo", {});
}

// ---------------------------------------------------------------------------------------------------------------------
// Account

void SimSdk::sendVerifyCode(const char *number, KyVerificationCodeType type, const char *areaCode,
                            KyVerificationCodeDevice device)
{
    record("sendVerifyCode",
           {arg("number", number), arg("type", type), arg("areaCode", areaCode), arg("device", device)});
    const std::string phone = str(number);
    answer("sendVerifyCode", [this, phone, type](IPyxaSDKCallbacks &cb) {
        const std::optional<SimError> scripted = scriptedResult("sendVerifyCode");
        KyBaseResult result;
        // A scripted result replaces the whole decision, even with code 0, which reports success
        // for a number that would be refused otherwise. This differs from signIn, where code 0
        // falls through to the checks.
        if (scripted) {
            result.code = scripted->code;
            result.message = scripted->reason;
        } else if (type == KyVerificationCodeType_REGISTRATION) {
            // Registration is the reverse of the other types, as here a known number is the error.
            // For an unknown number, registration succeeds, recovery gives 2036 and a sign-in code
            // succeeds; an unknown e-mail address gives 600003 for both recovery and sign-in.
            if (scenario().findAccount(phone))
                result.code = kNumberRegistered;
        } else if (!scenario().findAccount(phone)) {
            // Recovery needs an account; a sign-in code goes to any phone number (a new number may register
            // afterwards), but not to an unknown e-mail address.
            if (isEmailAddress(phone))
                result.code = kEmailUnknown;
            else if (type == KyVerificationCodeType_FIND_PASSWORD)
                result.code = kPhoneNotRegistered;
        }
        cb.onSendVerifyCodeShortMessageResult(result);
    });
}

void SimSdk::checkVerifyCode(const char *number, const char *code)
{
    record("checkVerifyCode", {arg("number", number), arg("code", code)});
    const std::string account = str(number);
    const std::string given = str(code);
    answer("checkVerifyCode", [this, account, given](IPyxaSDKCallbacks &cb) {
        KyBaseResult result;
        const std::optional<SimError> scripted = scriptedResult("checkVerifyCode");
        if (scripted) {
            result.code = scripted->code;
        } else {
            // Registration codes: the scenario's account code when the number is known, else the demo's rule that
            // any six digits pass.
            const SimScenario current = scenario();
            // The pointer refers to an account inside the local copy above, so that copy has to
            // live as long as the pointer is used.
            const SimAccount *a = current.findAccount(account);
            // A known number must give its account's own code, and an account without a code fails
            // whatever is given. Only an unknown number falls back to the length rule.
            const bool valid = a ? (!a->verifyCode.empty() && a->verifyCode == given) : given.size() == 6;
            result.code = valid ? 0 : KyError_WRONG_ACCOUNT_OR_PASSWORD;
        }
        cb.onCheckVerifyCodeResult(result);
    });
}

void SimSdk::forgetCodeChangeCode(const char *account, const char *newPassword, const char *code,
                                  KyVerificationCodeDevice device)
{
    record("forgetCodeChangeCode",
           {arg("account", account), arg("newPassword", newPassword), arg("code", code), arg("device", device)});
    const std::string name = str(account);
    const std::string newOne = str(newPassword);
    const std::string codeText = str(code);
    answer("forgetCodeChangeCode", [this, name, newOne, codeText](IPyxaSDKCallbacks &cb) {
        // The outcome comes as a password-change result.
        KyBaseResult result;
        const std::optional<SimError> scripted = scriptedResult("forgetCodeChangeCode");
        if (scripted) {
            result.code = scripted->code;
            result.message = scripted->reason;
        } else {
            // The search and the change happen under one lock, so the account found cannot move or
            // vanish in between, as it could if a registration appended to the list. The lock ends
            // with this block, before the callback is sent.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = std::find_if(m_scenario.accounts.begin(), m_scenario.accounts.end(), [&](const SimAccount &a) {
                // The phone and e-mail tests skip empty fields. Otherwise an empty name would
                // match the first account that merely lacks a phone number or an address.
                return a.account == name || (!a.phone.empty() && a.phone == name) ||
                       (!a.email.empty() && a.email == name);
            });
            if (it == m_scenario.accounts.end()) {
                result.code = isEmailAddress(name) ? kEmailUnknown : kPhoneNotRegistered;
            } else if (it->verifyCode.empty() || it->verifyCode != codeText) {
                result.code = kWrongCode;
            } else {
                // Besides storing the password this lifts what would still hold up the next
                // sign-in: the demand to change the password and any login error. The change is
                // made in the scenario, so it takes effect when the account signs in again.
                it->password = newOne;
                it->mustChangePassword = false;
                it->loginError = 0;
            }
        }
        cb.onChangePasswordResult(result);
    });
}

void SimSdk::changePassword(const char *account, const char *oldPassword, const char *newPassword, const char *code)
{
    record("changePassword", {arg("account", account), arg("oldPassword", oldPassword), arg("newPassword", newPassword),
                              arg("code", code)});
    const std::string name = str(account);
    const std::string oldOne = str(oldPassword);
    const std::string newOne = str(newPassword);
    const std::string codeText = str(code);
    answer("changePassword", [this, name, oldOne, newOne, codeText](IPyxaSDKCallbacks &cb) {
        KyBaseResult result;
        const std::optional<SimError> scripted = scriptedResult("changePassword");
        // A scripted result is passed on as it is and the stored password stays unchanged, even
        // when the scripted code is 0.
        if (scripted) {
            result.code = scripted->code;
            result.message = scripted->reason;
        } else {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = std::find_if(m_scenario.accounts.begin(), m_scenario.accounts.end(),
                                   [&](const SimAccount &a) { return a.account == name || a.phone == name; });
            // An account signed in by verification code knows no old password: its code stands for it.
            const auto proves = [&](const SimAccount &a) {
                // An empty old password switches to proof by code, and that code must not be
                // empty: with both missing, an account without a code would otherwise match. If an
                // old password is given, it alone decides and the code is ignored.
                if (oldOne.empty())
                    return !codeText.empty() && codeText == a.verifyCode;
                return a.password == oldOne;
            };
            // An unknown account and a failed proof get the same answer, so the client cannot tell
            // which of the two was wrong. The order matters too, because proves must not be handed
            // the end iterator.
            if (it == m_scenario.accounts.end() || !proves(*it)) {
                result.code = KyError_WRONG_ACCOUNT_OR_PASSWORD;
                result.message = kWrongAccountText;
            } else {
                it->password = newOne;
                it->mustChangePassword = false;
                // A sign-in refused for the old password (expired, no longer accepted) passes with the new one.
                it->loginError = 0;
            }
        }
        cb.onChangePasswordResult(result);
    });
}

void SimSdk::updateProfile(KyUserProfileType type, const char *value)
{
    record("updateProfile", {arg("type", type), arg("value", value)});
    const std::string text = str(value);
    answer("updateProfile", [this, type, text](IPyxaSDKCallbacks &cb) {
        KyUpdateProfileResult result;
        result.profileType = type;
        const std::optional<SimError> scripted = scriptedResult("updateProfile");
        if (scripted) {
            result.code = scripted->code;
            result.message = scripted->reason;
        } else if (!m_session) {
            result.code = kNotSignedIn;
        } else if (type == KyUserProfileType_AVATAR) {
            m_session->avatar = "file://" + text;
            result.profilePicture = m_session->avatar;
        } else if (type == KyUserProfileType_DISPLAY_NAME) {
            // Only the session's copy of the account changes. Signing in again copies the account
            // from the scenario and brings back the name, address and picture held there.
            m_session->displayName = text;
        } else if (type == KyUserProfileType_EMAIL) {
            m_session->email = text;
        }
        cb.onUpdateProfileResult(result);
        // The session test is not redundant: a scripted result with code 0 gets here without
        // anyone being signed in, and m_session would then be read while empty. The name change
        // follows the result, so the client sees its own request succeed first.
        if (result.code == 0 && m_session && type == KyUserProfileType_DISPLAY_NAME)
            cb.onUserNameChanged(m_session->userId, text.c_str());
    });
}

void SimSdk::getSSOInfoWithEmail(const char *text)
{
    record("getSSOInfoWithEmail", {arg("text", text)});
    const std::string wanted = str(text);
    answer("getSSOInfoWithEmail", [this, wanted](IPyxaSDKCallbacks &cb) {
        // A domain name or a business e-mail address, looked up among the scenario's enterprises.
        const SimScenario current = scenario();
        KyEnterpriseDomainNameResult result;
        // The entry found belongs to the local scenario copy, so its fields are copied into the
        // result while that copy still exists.
        if (const SimSsoDomain *found = current.findSsoDomain(wanted)) {
            result.statusCode = kStatusOk;
            result.ssoInfo.domain = found->domain;
            result.ssoInfo.url = found->url;
            result.ssoInfo.openMode = found->embedded ? 1 : 0;
        } else {
            result.statusCode = std::to_string(kNotFound);
            result.errorText = "enterprise domain not found";
        }
        cb.onGetEnterpriseDomainNameResult(result);
    });
}

void SimSdk::getEnterpriseConfig(const char *account)
{
    record("getEnterpriseConfig", {arg("account", account)});
    const std::string name = str(account);
    answer("getEnterpriseConfig", [this, name](IPyxaSDKCallbacks &cb) {
        const SimScenario current = scenario();
        const SimAccount *a = current.findAccount(name);
        // An unknown account answers false, the same as an account that is not an enterprise one.
        // The null test has to come first.
        cb.onGetEnterpriseConfigResult(a && a->enterprise);
    });
}

void SimSdk::getUnreadNotificationMsgsCount()
{
    record("getUnreadNotificationMsgsCount");
    answer("getUnreadNotificationMsgsCount", [this](IPyxaSDKCallbacks &cb) { answerUnreadCount(cb); });
}

void SimSdk::getThirdLoginCompanyInfo()
{
    record("getThirdLoginCompanyInfo");
    answer("getThirdLoginCompanyInfo", [this](IPyxaSDKCallbacks &cb) {
        const std::vector<SimAuthority> authorities = scenario().authorities;
        KyThirdPlatformsResult result;
        result.statusCode = kStatusOk;
        // The array is sized once up front and then filled by index. Its size is an int32_t while
        // the vector uses size_t, which explains the casts in both directions.
        result.platforms = KyArray<KyThirdPlatformInfo>(static_cast<int32_t>(authorities.size()));
        for (int32_t i = 0; i < result.platforms.size(); ++i) {
            const SimAuthority &a = authorities[static_cast<size_t>(i)];
            result.platforms[i].text0 = a.id;
            result.platforms[i].displayName = a.name;
            result.platforms[i].loginUrl = a.loginUrl;
        }
        cb.onGetThirdPlatformsResult(result);
    });
}

void SimSdk::getAuthSync(const char *host)
{
    record("getAuthSync", {arg("host", host)});
    answer("getAuthSync", [this](IPyxaSDKCallbacks &cb) {
        // The host argument is recorded but does not influence the answer, which comes from the
        // scenario whatever host is asked about.
        const SimAuthSync authSync = scenario().authSync;
        KyAuthSyncResult result;
        result.error = authSync.error;
        result.authType = authSync.authType;
        result.authThirdUrl = authSync.authThirdUrl;
        cb.onAuthSyncResult(result);
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// Server, client and network configuration

KyServerConfig SimSdk::serverConfig(const SimScenario &scenario) const
{
    std::vector<std::string> t = scenario.server.serverConfig;
    // Makes the fixed loop below valid for a list of any length. A scenario with three entries
    // fills text0, text1 and myMeetingsUrl and leaves the other eleven fields empty, and entries
    // past the fourteenth are dropped.
    t.resize(14);
    KyServerConfig c;
    // The order of this table is the meaning of the scenario's list: entry 2 is myMeetingsUrl and
    // entry 13 is invitationUrl. Moving a line silently assigns the values to other fields, and
    // adding one means changing the three 14s as well.
    KyString *fields[14] = {&c.text0,
                            &c.text1,
                            &c.myMeetingsUrl,
                            &c.addressBookUrl,
                            &c.cloudFolderUrl,
                            &c.myLiveUrl,
                            &c.meetingDetailsUrl,
                            &c.text7,
                            &c.text8,
                            &c.text9,
                            &c.text10,
                            &c.text11,
                            &c.messageCentreUrl,
                            &c.invitationUrl};
    for (size_t i = 0; i < 14; ++i)
        *fields[i] = t[i];
    return c;
}

KyClientConfigResult SimSdk::clientConfig(const SimScenario &scenario) const
{
    const SimClientConfig &s = scenario.server.clientConfig;
    KyClientConfigResult r;
    r.features.accountStatus = s.accountStatus;
    r.features.logoUrl = s.logoUrl;
    r.features.enableChangeName = s.enableChangeName;
    r.features.largeMeeting = s.largeMeeting;
    r.features.localRecording = s.localRecording;
    r.features.showAttendee = s.showAttendee;
    r.features.showHostMeeting = s.showHostMeeting;
    r.features.showInviteMeeting = s.showInviteMeeting;
    r.features.showJoinMeeting = s.showJoinMeeting;
    r.features.showScheduleMeeting = s.showScheduleMeeting;
    r.features.showLive = s.showLive;
    r.features.nameModifyLocked = s.nameModifyLocked;
    r.features.cloudRecordingAllowed = s.cloudRecordingAllowed;
    r.features.showRecording = s.showRecording;
    r.features.applySpeak = s.applySpeak;
    r.features.contentLive = s.contentLive;
    r.features.hdRecording = s.hdRecording;
    // The options' first flag and the count at byte 16: separate windows for shared contents.
    r.options.flag0 = s.multiContent;
    r.options.int16 = s.multiShareWindowCount;
    // A switch that the scenario does not mention is off. find is used because the map is const
    // here, and because looking a key up should not add it.
    auto on = [&](const char *key) {
        auto it = s.switches.find(key);
        return it != s.switches.end() && it->second;
    };
    r.switch188 = on("uiConfig188");
    r.profileGuidance = on("profileGuidance");
    r.feedbackService = on("feedbackService");
    r.feedback288 = on("feedback288");
    r.profileEnterprise = on("profileEnterprise");
    r.startMeetingInvite = on("startMeetingInvite");
    r.meetingInvite = on("meetingInvite");
    // The lists are copied element by element into arrays sized beforehand. An empty list in the
    // scenario gives an array of size 0, and its loop does not run.
    r.shareChannels = KyArray<KyString>(static_cast<int32_t>(s.shareChannels.size()));
    for (int32_t i = 0; i < r.shareChannels.size(); ++i)
        r.shareChannels[i] = s.shareChannels[static_cast<size_t>(i)];
    r.virtualBackground.urls = KyArray<KyString>(static_cast<int32_t>(s.virtualBackgroundUrls.size()));
    for (int32_t i = 0; i < r.virtualBackground.urls.size(); ++i)
        r.virtualBackground.urls[i] = s.virtualBackgroundUrls[static_cast<size_t>(i)];
    r.virtualBackground.initValue = s.virtualBackgroundInitValue;
    r.featureList = KyArray<KyClientFeature>(static_cast<int32_t>(s.features.size()));
    for (int32_t i = 0; i < r.featureList.size(); ++i) {
        const SimClientFeature &f = s.features[static_cast<size_t>(i)];
        r.featureList[i].name = f.name;
        r.featureList[i].enabled = f.enabled;
        r.featureList[i].url = f.url;
    }
    return r;
}

KyCloudMeetingRoomResult SimSdk::meetingRoomConfig() const
{
    KyCloudMeetingRoomResult r;
    // Without a session there is no room to describe, so the result carries only the code and its
    // defaults. The code below may then use m_session freely.
    if (!m_session) {
        r.code = kNotSignedIn;
        return r;
    }
    const SimMeetingRoom &room = m_session->meetingRoom;
    r.id = room.id.empty() ? "room-" + std::to_string(m_session->userId) : room.id;
    r.meetingNumber = m_session->roomNumber;
    r.displayName = m_session->roomName.empty() ? m_session->displayName : m_session->roomName;
    r.password = m_session->roomPassword;
    r.meetingControlPassword = room.meetingControlPassword;
    r.autoMute = room.autoMute;

    // The configuration by the client's JSON keys, over the service's defaults.
    KyMeetingRoomConfig &c = r.roomConfig;
    // These defaults must be set before the keys are read below, because a key that is absent or
    // has the wrong type leaves its field as it is.
    c.mediaEncrypt = "AUTO";
    c.recordingResolution = "1080P";
    c.allowCallScope = 1;
    // Text that is empty or not valid JSON parses to an empty object, so the room then simply
    // shows the defaults.
    const QJsonObject config = QJsonDocument::fromJson(QByteArray::fromStdString(room.config)).object();
    // Accepts a JSON boolean or a number, since either may stand for a switch: true and 1 both
    // turn the field on, 0 turns it off, and the string "true" is ignored.
    auto on = [&](const char *key, bool &field) {
        const QJsonValue v = config.value(QLatin1String(key));
        if (v.isBool() || v.isDouble())
            field = v.isBool() ? v.toBool() : v.toInt() != 0;
    };
    // The mirror image of the helper above: a boolean is accepted for a numeric field and becomes
    // 1 or 0. With {"allowCallScope": 0} the default of 1 is replaced, and without the key it
    // stays.
    auto number = [&](const char *key, int32_t &field) {
        const QJsonValue v = config.value(QLatin1String(key));
        if (v.isBool() || v.isDouble())
            field = v.isBool() ? int32_t(v.toBool()) : v.toInt();
    };
    auto text = [&](const char *key, KyString &field) {
        const QJsonValue v = config.value(QLatin1String(key));
        if (v.isString())
            field = v.toString().toStdString();
    };
    // Each call repeats the field's name as the JSON key. applyRoomSave stores saved keys
    // unchanged, so a key spelled differently here would be saved but never show up in the room's
    // configuration.
    on("hrRecord", c.hrRecord);
    number("onlyMainImage", c.onlyMainImage);
    on("addDeviceName", c.addDeviceName);
    number("allowCallScope", c.allowCallScope);
    number("multipleRecord", c.multipleRecord);
    on("separateRecordAudio", c.separateRecordAudio);
    on("allowSeparateRecord", c.allowSeparateRecord);
    on("forceRecord", c.forceRecord);
    on("inoutReminder", c.inoutReminder);
    number("recordMode", c.recordMode);
    number("watermark", c.watermark);
    text("mediaEncrypt", c.mediaEncrypt);
    text("maxResolution", c.maxResolution);
    text("resolutionCap", c.resolutionCap);
    text("recordingResolution", c.recordingResolution);
    on("translate", c.translate);
    on("displayConfNo", c.displayConfNo);
    on("enableWaitingRoom", c.enableWaitingRoom);
    on("allowEnterBeforePresenter", c.allowEnterBeforePresenter);
    on("enableContentLive", c.enableContentLive);
    on("enableContentLiveOnHold", c.enableContentLiveOnHold);
    on("forceVideoOn", c.forceVideoOn);
    on("onlyScheduledCall", c.onlyScheduledCall);
    on("subtitle", c.subtitle);
    on("transcription", c.transcription);
    on("onlyOwnerInvite", c.onlyOwnerInvite);

    // These flags say what may be offered for the room, apart from the settings above that say
    // what is switched on. A flag missing from the scenario counts as not offered.
    auto offered = [&](const char *name) {
        auto it = room.flags.find(name);
        return it != room.flags.end() && it->second;
    };
    r.canAllowSeparateRecord = offered("canAllowSeparateRecord");
    r.canForceRecord = offered("canForceRecord");
    r.canMultipleRecord = offered("canMultipleRecord");
    r.canSeparateRecordAudio = offered("canSeparateRecordAudio");
    r.canForceVideoOn = offered("canForceVideoOn");
    r.isShowSubtitle = offered("isShowSubtitle");
    r.canTranscription = offered("canTranscription");
    r.canTranslate = offered("canTranslate");
    r.canOnlyAudioRecord = offered("canOnlyAudioRecord");
    return r;
}

void SimSdk::applyRoomSave(const std::string &json)
{
    // The caller must make sure that someone is signed in, as m_session is used without a test;
    // updateConfConfig does so by calling this only when its code is 0. Text that is not a JSON
    // object gives an empty one, and then no setting changes.
    QJsonObject save = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    SimMeetingRoom &room = m_session->meetingRoom;
    // Only fields that are present with the expected type are taken over, so a client may send
    // just what it changed. An empty string counts as present and clears the name, after which
    // meetingRoomConfig falls back to the user's display name.
    if (save.value(QLatin1String("displayName")).isString())
        m_session->roomName = save.value(QLatin1String("displayName")).toString().toStdString();
    if (save.value(QLatin1String("password")).isString())
        m_session->roomPassword = save.value(QLatin1String("password")).toString().toStdString();
    if (save.value(QLatin1String("meetingControlPassword")).isString())
        room.meetingControlPassword = save.value(QLatin1String("meetingControlPassword")).toString().toStdString();
    if (save.value(QLatin1String("autoMute")).isDouble())
        room.autoMute = save.value(QLatin1String("autoMute")).toInt();
    // The saved keys are merged into the stored configuration instead of replacing it. With
    // {"subtitle":true,"watermark":1} stored, saving {"watermark":0} leaves
    // {"subtitle":true,"watermark":0}. If "configs" is missing, the loop has nothing to insert.
    QJsonObject config = QJsonDocument::fromJson(QByteArray::fromStdString(room.config)).object();
    const QJsonObject configs = save.value(QLatin1String("configs")).toObject();
    for (auto it = configs.begin(); it != configs.end(); ++it)
        config.insert(it.key(), it.value());
    room.config = QJsonDocument(config).toJson(QJsonDocument::Compact).toStdString();
}

void SimSdk::updateRestServer(const char *server)
{
    record("updateRestServer", {arg("server", server)});
    // A null or empty address keeps the previous one, so this call cannot be used to clear it.
    if (server && *server) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_serverAddress = server;
    }
}

void SimSdk::setUserAgent(const char *userAgent)
{
    record("setUserAgent", {arg("userAgent", userAgent)});
}

void SimSdk::setProxy(KyProxyType type, const KyNetProxy &proxy)
{
    record("setProxy", {arg("type", type), arg("proxy", proxy)});
    // Other types are recorded and otherwise ignored. They do not clear a proxy set earlier.
    if (type != KyProxyType_HTTP && type != KyProxyType_SOCKS5)
        return;
    SimUpgradeProxy given;
    given.type = type;
    given.host = proxy.host.str();
    given.port = proxy.port;
    // User and password may be null for a proxy without sign-in, and assigning null to a
    // std::string is undefined, so they become empty text.
    given.user = proxy.user ? proxy.user : "";
    given.password = proxy.password ? proxy.password : "";
    // HTTP and SOCKS proxies are kept side by side, so setting one leaves the other in place. The
    // lock is taken only now, once the copy is complete.
    std::lock_guard<std::mutex> lock(m_mutex);
    (type == KyProxyType_HTTP ? m_httpProxy : m_socksProxy) = given;
}

void SimSdk::validateSocksProxy(const KyNetProxy &proxy)
{
    record("validateSocksProxy", {arg("proxy", proxy)});
    const std::optional<SimError> scripted = scriptedResult("validateSocksProxy");
    // Only a scripted reason replaces the real exchange, because the reason text is what the
    // callback delivers. A scripted entry with just a code still runs the probe.
    if (scripted && !scripted->reason.empty()) {
        answer("validateSocksProxy",
               [reason = scripted->reason](IPyxaSDKCallbacks &cb) { cb.onSocksProxyValidateResult(reason.c_str()); });
        return;
    }
    // The exchange blocks for up to its time limit, so it runs on a thread of its own and answers, once, from the
    // service thread (posting fails once the SDK was shut down, so nothing comes after shutdown).
    std::thread([this, host = proxy.host.str(), port = proxy.port, user = std::string(proxy.user ? proxy.user : ""),
                 password = std::string(proxy.password ? proxy.password : "")] {
        // The thread works on its own copies of the proxy's fields, since the reference passed in
        // may be gone once this method has returned. The probe's text goes to the client
        // unchanged.
        const std::string code = SimSocksProbe::run(host, port, user, password);
        answer("validateSocksProxy", [code](IPyxaSDKCallbacks &cb) { cb.onSocksProxyValidateResult(code.c_str()); });
    }).detach();
}

void SimSdk::netTest()
{
    record("netTest");
    const SimNetTest echo = scenario().netTest;
    SimNetProbe::Settings settings;
    settings.address = echo.address;
    settings.port = echo.port;
    settings.probes = echo.probes;
    // Negative intervals are raised to 0, so a scenario value of -5 sends the probes without a
    // pause.
    settings.intervalMs = std::max(echo.intervalMs, 0);
    // The probes take their time, so they run on a thread of their own; the answer comes once, from the service
    // thread (posting fails once the SDK was shut down, so nothing comes after shutdown).
    std::thread([this, settings] {
        const KyNetTestResult result = SimNetProbe::run(settings);
        answer("netTest", [result](IPyxaSDKCallbacks &cb) { cb.onNetTestResult(result); });
    }).detach();
}

void SimSdk::getRouteList()
{
    record("getRouteList");
    answer("getRouteList", [this](IPyxaSDKCallbacks &cb) {
        const std::vector<SimRouteGroup> groups = scenario().server.routeGroups;
        KyRouteListResult result;
        // Groups and their routes are nested arrays, and each must be sized before it is filled.
        // An empty group stays in the result with no routes.
        result.groups = KyArray<KyRouteGroup>(static_cast<int32_t>(groups.size()));
        for (int32_t g = 0; g < result.groups.size(); ++g) {
            const SimRouteGroup &group = groups[static_cast<size_t>(g)];
            result.groups[g].name = group.name;
            result.groups[g].kind = group.kind;
            result.groups[g].routes = KyArray<KyRouteEntry>(static_cast<int32_t>(group.routes.size()));
            for (int32_t r = 0; r < result.groups[g].routes.size(); ++r) {
                result.groups[g].routes[r].code = group.routes[static_cast<size_t>(r)].code;
                result.groups[g].routes[r].networkType = group.routes[static_cast<size_t>(r)].networkType;
            }
        }
        {
            // The saved code is read when the job runs, not when the list was requested, so a
            // route saved in between already appears. The inner block frees the lock before the
            // client is called.
            std::lock_guard<std::mutex> lock(m_mutex);
            result.savedRouteCode = m_savedRouteCode;
        }
        cb.onGetRouteListResult(result);
    });
}

void SimSdk::saveRouteCode(const char *routeCode)
{
    record("saveRouteCode", {arg("routeCode", routeCode)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored at once on the calling thread, before the answer is queued, so a getRouteList
        // made after this call sees the new code. A null code is stored as empty text, which is
        // also the state that deleteRouteCode leaves.
        m_savedRouteCode = str(routeCode);
    }
    answer("saveRouteCode", [](IPyxaSDKCallbacks &cb) { cb.onSaveRouteCodeResult(KyBaseResult()); });
}

void SimSdk::deleteRouteCode()
{
    record("deleteRouteCode");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_savedRouteCode.clear();
    }
    answer("deleteRouteCode", [](IPyxaSDKCallbacks &cb) { cb.onDeleteRouteCodeResult(KyBaseResult()); });
}

void SimSdk::getClientConfig(const char *type)
{
    record("getClientConfig", {arg("type", type)});
    answer("getClientConfig", [this](IPyxaSDKCallbacks &cb) {
        KyClientConfigResult result = clientConfig(scenario());
        // A scripted result sets only the code and the message. The configuration itself is filled
        // in regardless, so a client can receive an error code together with complete contents.
        if (const std::optional<SimError> scripted = scriptedResult("getClientConfig")) {
            result.code = scripted->code;
            result.message = scripted->reason;
        }
        cb.onClientConfigResult(result);
    });
}

void SimSdk::getServerConfig()
{
    record("getServerConfig");
    // Uses the same callback as completeSignIn, so the client handles a requested configuration
    // and the one pushed at sign-in in one place. No session is needed.
    answer("getServerConfig", [this](IPyxaSDKCallbacks &cb) { cb.onServerConfigChanged(serverConfig(scenario())); });
}

void SimSdk::getUserServerConfig()
{
    record("getUserServerConfig");
    answer("getUserServerConfig", [this](IPyxaSDKCallbacks &cb) {
        KyExclusiveNameCharactersResult result;
        result.characters = scenario().server.nameCharacters;
        cb.onGetExclusiveNameCharactersResult(result);
    });
}

void SimSdk::getDefaultServerConfig()
{
    record("getDefaultServerConfig");
    answer("getDefaultServerConfig", [this](IPyxaSDKCallbacks &cb) {
        KyDefaultNameCharactersResult result;
        result.characters = scenario().server.defaultNameCharacters;
        cb.onGetDefaultNameCharactersResult(result);
    });
}

void SimSdk::getLiveDomainUrl()
{
    record("getLiveDomainUrl");
    answer("getLiveDomainUrl", [this](IPyxaSDKCallbacks &cb) {
        KyLiveDomainUrlResult result;
        result.url = scenario().server.liveDomainUrl;
        cb.onGetLiveDomainUrlResult(result);
    });
}

void SimSdk::getMeetingRoomConfig()
{
    record("getMeetingRoomConfig");
    answer("getMeetingRoomConfig",
           [this](IPyxaSDKCallbacks &cb) { cb.onMeetingRoomConfigResult(meetingRoomConfig()); });
}

void SimSdk::updateConfConfig(const char *json, const char *id)
{
    record("updateConfConfig", {jsonArg("json", json), arg("id", id)});
    const std::string save = json ? json : "";
    answer("updateConfConfig", [this, save](IPyxaSDKCallbacks &cb) {
        KyBaseResult result;
        // The session is tested first, and the scripted number, 0 unless the scenario sets one,
        // matters only when somebody is signed in. The room is therefore changed only with a
        // session and a code of 0, which applyRoomSave depends on.
        result.code = m_session ? scriptedNumber("updateConfConfig", 0) : kNotSignedIn;
        if (result.code == 0)
            applyRoomSave(save);
        cb.onUpdateConfConfigResult(result);
    });
}

void SimSdk::getConfigForChargeMeeting(const char *number)
{
    record("getConfigForChargeMeeting", {arg("number", number)});
    answer("getConfigForChargeMeeting", [this](IPyxaSDKCallbacks &cb) {
        KyOnlySchemeMeetingInfo info;
        // The number is recorded only. The answer describes the signed-in user's own room,
        // whichever number was asked for.
        if (m_session) {
            info.code = scriptedNumber("getConfigForChargeMeeting", 0);
            info.onlyScheduledCall = m_session->meetingRoom.onlyScheduledCall;
            info.approvalRequired = m_session->meetingRoom.approvalRequired;
        } else {
            info.code = kNotSignedIn;
        }
        cb.onGetConfConfigAboutScheduledCallResult(info);
    });
}

void SimSdk::updateConfigForChargeMeeting(const char *json, const char *number)
{
    record("updateConfigForChargeMeeting", {jsonArg("json", json), arg("number", number)});
    const std::string save = json ? json : "";
    answer("updateConfigForChargeMeeting", [this, save](IPyxaSDKCallbacks &cb) {
        KyBaseResult result;
        result.code = m_session ? scriptedNumber("updateConfigForChargeMeeting", 0) : kNotSignedIn;
        const QJsonValue value = QJsonDocument::fromJson(QByteArray::fromStdString(save))
                                     .object()
                                     .value(QLatin1String("onlyScheduledCall"));
        // The flag is kept as the text "true" or "false". A missing key, a value that is not a
        // boolean or unreadable JSON leaves it alone, while the result still reports success.
        // getConfigForChargeMeeting reads this field; the key of the same name in
        // meetingRoomConfig comes from the room's JSON configuration instead.
        if (result.code == 0 && value.isBool())
            m_session->meetingRoom.onlyScheduledCall = value.toBool() ? "true" : "false";
        cb.onUpdateConfConfigAboutScheduledCallResult(result);
    });
}

void SimSdk::getMeetingCapacity(const char *number)
{
    record("getMeetingCapacity", {arg("number", number)});
    answer("getMeetingCapacity", [this](IPyxaSDKCallbacks &cb) {
        KyMeetingCapacityInfo info;
        if (m_session) {
            const SimMeetingRoom &room = m_session->meetingRoom;
            // The code can be scripted, but the capacity texts are filled in either way. Three
            // language variants are sent together and the client picks one.
            info.code = scriptedNumber("getMeetingCapacity", 0);
            info.upgradable = room.upgradable;
            info.upgradeUrl = room.upgradeUrl;
            info.capacityTextZhCN = room.capacityZhCN;
            info.capacityTextZhTW = room.capacityZhTW;
            info.capacityTextOther = room.capacityOther;
        } else {
            info.code = kNotSignedIn;
        }
        cb.onGetConfCapacityResult(info);
    });
}

void SimSdk::setEnableCallRecovery(bool enable)
{
    record("setEnableCallRecovery", {arg("enable", enable)});
    // The change is made before the answer is queued, so the stored configuration is already up to
    // date when the client receives the result. The two do-not-disturb setters below follow the
    // same order.
    changeDeviceConfig([enable](SimDeviceConfig &config) { config.callRecovery = enable; });
    answer("setEnableCallRecovery",
           [](IPyxaSDKCallbacks &cb) { cb.onSetRecoveryConfAfterReconnectionResult(KyBaseResult()); });
}

void SimSdk::setNoDisturbInCall(bool enable)
{
    record("setNoDisturbInCall", {arg("enable", enable)});
    changeDeviceConfig([enable](SimDeviceConfig &config) { config.noDisturbInCall = enable; });
    answer("setNoDisturbInCall", [](IPyxaSDKCallbacks &cb) { cb.onSetNoDisturbInCallResult(KyBaseResult()); });
}

void SimSdk::setNoDisturbInHosting(bool enable)
{
    record("setNoDisturbInHosting", {arg("enable", enable)});
    changeDeviceConfig([enable](SimDeviceConfig &config) { config.noDisturbInHosting = enable; });
    answer("setNoDisturbInHosting", [](IPyxaSDKCallbacks &cb) { cb.onSetNoDisturbInHostingResult(KyBaseResult()); });
}

void SimSdk::callHistory()
{
    record("callHistory");
    answer("callHistory", [this](IPyxaSDKCallbacks &cb) {
        // The meetings this session called, newest first, then the account's earlier calls the scenario seeds;
        // times in milliseconds since the epoch.
        KyCallHistoryResult result;
        if (!m_session) {
            result.code = kNotSignedIn;
        } else {
            const std::vector<SimHistoryRecord> &seeded = m_session->callHistory;
            // One index runs over both lists. With two calls from this session and three seeded
            // ones the total is 5: indexes 0 and 1 are session calls, and index 2 maps to
            // seeded[0].
            const size_t total = m_call.history.size() + seeded.size();
            result.entries = KyArray<KyCallHistoryEntry>(static_cast<int32_t>(total));
            // Read once, so that all seeded entries are placed relative to the same moment and
            // keep their exact distances.
            const int64_t nowSecs = QDateTime::currentSecsSinceEpoch();
            for (size_t i = 0; i < total; ++i) {
                KyCallHistoryEntry &entry = result.entries[static_cast<int32_t>(i)];
                if (i < m_call.history.size()) {
                    const SimCallState::HistoryEntry &call = m_call.history[i];
                    entry.displayName = call.displayName;
                    entry.number = call.number;
                    entry.callType = kOutgoingCall;
                    entry.callKind = "CONFERENCE";
                    // Appending three zeros turns seconds into milliseconds without arithmetic:
                    // 1700000000 becomes "1700000000000".
                    entry.time = std::to_string(call.startedSecs) + "000";
                    continue;
                }
                const SimHistoryRecord &earlier = seeded[i - m_call.history.size()];
                entry.displayName = earlier.displayName;
                entry.number = earlier.number;
                entry.avatarUrl = earlier.avatar;
                entry.callType = earlier.callType;
                entry.callKind = earlier.kind;
                // A seeded call is stored as an age rather than a date, so it always looks recent.
                // With minutesAgo 5 the entry lies 300 seconds before now.
                entry.time = std::to_string(nowSecs - earlier.minutesAgo * 60) + "000";
            }
        }
        cb.onGetCallHistoryResult(result);
    });
}

void SimSdk::requestingTheLatestMeetingInterFace()
{
    record("requestingTheLatestMeetingInterFace");
    // Worked out on the calling thread and captured by value, so the client gets the state at the
    // time of the request and not that at the time of the answer.
    const KyTheLatestMeetingResult result = latestMeeting();
    answer("requestingTheLatestMeetingInterFace",
           [result](IPyxaSDKCallbacks &cb) { cb.onGetScheduledMeetingInfoResult(result); });
}

void SimSdk::getCloudConfig(const char *enterpriseId, bool signedIn)
{
    record("getCloudConfig", {arg("enterpriseId", enterpriseId), arg("signedIn", signedIn)});
    answer("getCloudConfig", [this](IPyxaSDKCallbacks &cb) {
        KyCloudConfigResult result;
        // The configuration text travels in the result's message field. Neither the enterprise id
        // nor the signed-in flag affects it.
        result.message = scenario().server.cloudConfig;
        cb.onGetCloudConfig(result);
    });
}

void SimSdk::getMeetingInvitedPermission()
{
    record("getMeetingInvitedPermission");
    // The permission is granted whatever the account, and even without a session.
    answer("getMeetingInvitedPermission", [](IPyxaSDKCallbacks &cb) { cb.onMeetingInvitedPermisssion(true); });
}

void SimSdk::reportCapability(const KyArray<int32_t> &capabilities)
{
    record("reportCapability", {arg("capabilities", capabilities)});
    // Copied into a vector because the job runs after this method has returned, when the caller's
    // array may no longer exist.
    const std::vector<int32_t> reported(capabilities.begin(), capabilities.end());
    answer("reportCapability", [this, reported](IPyxaSDKCallbacks &cb) {
        // The service answers with the reported ids it supports, in the reported order, each once.
        const std::vector<int32_t> supported = scenario().server.capabilities;
        std::vector<int32_t> answerIds;
        // Walking the reported ids, not the supported ones, keeps the client's order. With {3, 7,
        // 3, 9} reported and {7, 3} supported the answer is {3, 7}: the second 3 is a duplicate
        // and 9 is not supported.
        for (int32_t id : reported) {
            if (std::find(supported.begin(), supported.end(), id) != supported.end() &&
                std::find(answerIds.begin(), answerIds.end(), id) == answerIds.end())
                answerIds.push_back(id);
        }
        KyCapabilityResult result;
        result.capabilities = KyArray<int32_t>(answerIds.data(), static_cast<int32_t>(answerIds.size()));
        cb.onReportCapabilityResult(result);
    });
}

void SimSdk::updateNetworkAddress(const char *ip, const char *mac)
{
    // Like the three setters after it, this call is only recorded: no state changes and no
    // callback follows.
    record("updateNetworkAddress", {arg("ip", ip), arg("mac", mac)});
}

void SimSdk::updateLocale(const char *locale)
{
    record("updateLocale", {arg("locale", locale)});
}

void SimSdk::reportAppInfo(int64_t value)
{
    record("reportAppInfo", {arg("value", static_cast<long long>(value))});
}

void SimSdk::setResourceRootPath(const char *dir)
{
    record("setResourceRootPath", {arg("dir", dir)});
}

void SimSdk::reConnectWsRightNow()
{
    record("reConnectWsRightNow");
    answer("reConnectWsRightNow", [this](IPyxaSDKCallbacks &cb) {
        // There is no connection to rebuild, so a signed-in client is simply told that the network
        // is up. This also ends a scripted loss early from the client's point of view. Without a
        // session no callback is sent.
        if (m_session)
            cb.onNetworkStateChanged(true, kLocalIp);
    });
}
