// What the app's Java side calls, on threads of its own. Each callback only leaves its answer for the game thread.
#include <jni.h>

#include "android/JniText.h"
#include "android/LocalFrame.h"
#include "services/AdmobHelper.h"
#include "services/BubblesClient.h"
#include "services/Dpad.h"

extern "C" {

// The JVM finds these functions by their names, which spell out the Java package, class and
// method, so a rename on either side has to be made on both.
JNIEXPORT void JNICALL Java_fennick_quillet_BubbleActivity_callBackAdFinished(JNIEnv*, jobject) {
    AdmobHelper::PostAdFinished();
}

JNIEXPORT void JNICALL Java_fennick_quillet_Facebook_callBackFBLoginSuccess(JNIEnv*, jobject, jlong) {
    BubblesClient::PostLoginResult(true);
}

JNIEXPORT void JNICALL Java_fennick_quillet_Facebook_callBackFBLoginFail(JNIEnv*, jobject, jlong) {
    BubblesClient::PostLoginResult(false);
}

JNIEXPORT void JNICALL Java_fennick_quillet_Facebook_publishPermissionSuccess(JNIEnv*, jobject, jlong) {
    BubblesClient::PostPermissionGranted();
}

JNIEXPORT void JNICALL Java_fennick_quillet_Facebook_callBackFBRequestSuccess(JNIEnv* env, jobject, jstring requestId,
                                                                              jobjectArray recipientIds) {
    fbSSendRequest request;
    request.requestId = FromJavaString(*env, requestId);
    // A null array counts as no recipients, and the request is still posted with its identifier.
    const jsize count = recipientIds ? env->GetArrayLength(recipientIds) : 0;
    for (jsize index = 0; index < count; ++index) {
        // A frame for each round releases that recipient's references at once, so a long list does
        // not pile them up until the return to Java.
        const LocalFrame frame(*env);
        request.recipientIds.push_back(FromJavaString(*env, env->GetObjectArrayElement(recipientIds, index)));
    }
    // By now the request holds only C++ strings, so it can outlast this call and the Java objects
    // it was read from.
    BubblesClient::PostRequestSent(std::move(request));
}

JNIEXPORT void JNICALL Java_fennick_quillet_Facebook_callBackFBRequestFail(JNIEnv*, jobject, jlong) {
    BubblesClient::PostRequestFailed();
}

// This one belongs to another package and class than the callbacks above. Both numbers are passed
// on unchanged.
JNIEXPORT void JNICALL Java_fennick_puzzle_BubblesActivity_keyPressed(JNIEnv*, jobject, jint type, jint value) {
    dpadChanged.Post({type, value});
}

}  // extern "C"
